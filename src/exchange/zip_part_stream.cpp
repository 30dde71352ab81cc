/*
 * Bounds how far a zip part may inflate and streams it through two buffers filled on a thread of
 * their own. OpenZipPart locates the part, checks its stated size against a cap and opens it.
 * ZipPartStream::Read counts every inflated byte against that cap, and once the cap or libzip
 * fails it keeps returning -1, with FailureReason naming why. ReadAhead's Run calls Read into
 * alternating slots while Next hands them to the consumer; one mutex and condition variable guard
 * the count of filled slots.
 */
#include "exchange/zip_part_stream.h"

#include <algorithm>

#include "exchange/failure_reasons.h"

namespace vz::workbook {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kAnyPartMax = 64 * kMiB;   // every part may inflate this far
constexpr std::uint64_t kMaxInflationRatio = 200;  // beyond kAnyPartMax, per compressed byte
constexpr const char* kTooLarge = "工作簿解压后过大（可能是恶意构造的文件）";

}  // namespace

std::int64_t ZipPartStream::Read(char* data, std::size_t max) {
    if (too_large_ || failed_) return -1;
    const zip_int64_t n = zip_fread(file_, data, max);
    if (n < 0) {
        failed_ = true;
        zip_error_ = zip_error_code_zip(zip_file_get_error(file_));
        return -1;
    }
    produced_ += static_cast<std::uint64_t>(n);
    // The cap holds even when the part inflates past the size its header states.
    if (produced_ > cap_) {
        too_large_ = true;
        return -1;
    }
    return n;
}

const char* ZipPartStream::FailureReason() const {
    if (too_large_) return kTooLarge;
    if (failed_ && zip_error_ == ZIP_ER_MEMORY) return kOutOfMemory;
    return kDamaged;
}

// A part that is not there gives nullptr with error left untouched; every other failure sets
// error.
std::unique_ptr<ZipPartStream> OpenZipPart(zip_t* zip, const std::string& name, std::uint64_t max, std::string& error) {
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
        error = kDamaged;
        return nullptr;
    }
    std::uint64_t cap = kAnyPartMax;
    std::uint64_t stated_size = 0;
    // Example: a part of 1 MiB compressed, with max of 100 MiB, gets max(64, min(100, 200)) = 100
    // MiB; a part of 100 KiB compressed keeps the 64 MiB floor.
    if (st.valid & ZIP_STAT_COMP_SIZE) cap = std::max(cap, std::min(max, st.comp_size * kMaxInflationRatio));
    if (st.valid & ZIP_STAT_SIZE) {
        if (st.size > cap) {
            error = kTooLarge;
            return nullptr;
        }
        cap = st.size;  // an honest part inflates to exactly its stated size, and no further
        stated_size = st.size;
    }
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(zip));
        error =
            code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP ? kEncrypted : kDamaged;
        return nullptr;
    }
    return std::make_unique<ZipPartStream>(file, cap, stated_size);
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// The view stays valid until the next call, which releases its slot to the producer; an empty view
// is the end of the part, nullopt a failed read.
std::optional<std::string_view> ReadAhead::Next() {
    std::unique_lock lock(mutex_);
    if (consumer_holds_) {  // hand the previous chunk back
        consumer_holds_ = false;
        --filled_;
        next_read_ = 1 - next_read_;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return filled_ > 0; });
    const Slot& slot = slots_[next_read_];
    consumer_holds_ = true;
    if (slot.size < 0) return std::nullopt;
    return std::string_view(slot.bytes.data(), static_cast<std::size_t>(slot.size));
}

void ReadAhead::Run() {
    int write = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Both slots full means the consumer has not yet handed one back.
            changed_.wait(lock, [this] { return stop_ || filled_ < 2; });
            if (stop_) return;
        }
        Slot& slot = slots_[write];  // not touched by the consumer until it is filled
        // Read runs without the lock, so the consumer can use the other slot meanwhile.
        slot.size = part_.Read(slot.bytes.data(), slot.bytes.size());
        const bool last = slot.size <= 0;
        {
            std::lock_guard lock(mutex_);
            ++filled_;
        }
        changed_.notify_all();
        if (last) return;
        write = 1 - write;
    }
}

}  // namespace vz::workbook
