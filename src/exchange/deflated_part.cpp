/*
 * Deflates one zip part on a worker thread while the caller produces its bytes, then gives the
 * compressed result to libzip as an entry that is already deflated. Append queues the caller's
 * filled buffer, waiting while kMostWaiting are queued, and hands back an emptied spare. Run takes
 * pieces off the queue under the mutex and deflates them outside it into blocks of kBlock bytes,
 * keeping the CRC and both sizes. Finish has Run end the stream and waits for it. Source reads the
 * blocks and figures without the mutex, so AddTo's entry should be read only after Finish.
 */
#include "exchange/deflated_part.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vz::workbook {

namespace {
// Output blocks are 1 MiB. Bounding the queued pieces makes the producer wait rather than hold
// ever more memory.
constexpr std::size_t kBlock = 1 << 20;
constexpr std::size_t kMostWaiting = 2;
}  // namespace

// The worker is started last, once `stream_` and `error_` are ready, because Run uses them at
// once.
DeflatedPart::DeflatedPart(int level) {
    // A raw deflate stream (no zlib header), as a zip entry holds it; the window and memory level
    // libzip itself uses.
    if (deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
    zip_error_init(&error_);
    thread_ = std::thread([this] { Run(); });
}

// Run sees `stopping_` before anything else and returns even with pieces still queued. The thread
// is joined before the zlib stream is freed.
DeflatedPart::~DeflatedPart() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    deflateEnd(&stream_);
    zip_error_fini(&error_);
}

// Runs only on the worker thread. The CRC and `size_` cover the uncompressed bytes, which the STAT
// answer reports.
bool DeflatedPart::Deflate(std::string_view bytes, int flush) {
    if (!bytes.empty())  // (zlib answers 0 for no bytes at all)
        crc_ = static_cast<std::uint32_t>(
            crc32_z(crc_, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
    size_ += bytes.size();
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
        // A full block is never written again, so every block before the last holds exactly kBlock
        // bytes. A bad_alloc from here is caught in Run.
        if (blocks_.empty() || last_used_ == kBlock) {
            blocks_.emplace_back(kBlock, '\0');
            last_used_ = 0;
        }
        std::string& block = blocks_.back();
        stream_.next_out = reinterpret_cast<Bytef*>(block.data() + last_used_);
        stream_.avail_out = static_cast<uInt>(kBlock - last_used_);
        const uInt room = stream_.avail_out;
        const int result = deflate(&stream_, flush);
        // `room` is the free space before the call, so room minus what is left is the number of
        // bytes zlib wrote.
        last_used_ += room - stream_.avail_out;
        deflated_size_ += room - stream_.avail_out;
        if (result == Z_STREAM_END) return true;
        // Z_BUF_ERROR only means no progress could be made in the space given, so the loop goes on
        // with a new block. Under Z_FINISH it loops until Z_STREAM_END.
        if (result != Z_OK && result != Z_BUF_ERROR) return false;
        // Done with this input once zlib left room to spare (for the end, once the stream ended).
        if (flush == Z_NO_FLUSH && stream_.avail_in == 0 && stream_.avail_out > 0) return true;
    }
}

void DeflatedPart::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || finishing_ || !waiting_.empty(); });
        if (stopping_) return;
        // Finishing waits for an empty queue, so every piece appended before Finish is deflated
        // first.
        if (waiting_.empty()) {  // finishing, and every piece deflated
            lock.unlock();
            bool ended = false;
            try {
                ended = Deflate({}, Z_FINISH);
            } catch (const std::bad_alloc&) {}
            lock.lock();
            failed_ = failed_ || !ended;
            done_ = true;
            changed_.notify_all();
            return;
        }
        std::string piece = std::move(waiting_.front());
        waiting_.pop_front();
        // The lock is released while deflating, so Append can queue the next piece meanwhile.
        lock.unlock();
        bool deflated = false;
        try {
            deflated = Deflate(piece, Z_NO_FLUSH);
        } catch (const std::bad_alloc&) {}
        // clear() keeps the capacity, so the buffer returned through `spare_` can be filled again
        // without reallocating.
        piece.clear();
        lock.lock();
        failed_ = failed_ || !deflated;
        spare_.push_back(std::move(piece));
        changed_.notify_all();
    }
}

// The caller's string is moved into the queue and replaced by a spare buffer, or by an empty
// string when none is spare.
void DeflatedPart::Append(std::string& bytes) {
    if (bytes.empty()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting; });
    waiting_.push_back(std::move(bytes));
    bytes = std::string();
    if (!spare_.empty()) {
        bytes = std::move(spare_.back());
        spare_.pop_back();
    }
    changed_.notify_all();
}

void DeflatedPart::Finish() {
    std::unique_lock lock(mutex_);
    finishing_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return done_; });
    // Any failed Deflate, whether a zlib error or an allocation, shows up here as bad_alloc.
    if (failed_) throw std::bad_alloc();
}

bool DeflatedPart::AddTo(zip_t* archive, const char* name) {
    zip_source_t* source = zip_source_function(archive, &DeflatedPart::Source, this);
    if (!source) return false;
    // The source is freed here only when adding fails; once added, the archive owns it.
    if (zip_file_add(archive, name, source, 0) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

zip_int64_t DeflatedPart::Source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* part = static_cast<DeflatedPart*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            part->read_at_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // From the block holding the next byte, at most to its end.
            const std::uint64_t left = part->deflated_size_ - part->read_at_;
            // For example, read_at_ 1,500,000 is block 1 at offset 451,424. `n` stops at the
            // block's end, so each read copies from one block.
            const std::size_t block = static_cast<std::size_t>(part->read_at_ / kBlock);
            const std::size_t offset = static_cast<std::size_t>(part->read_at_ % kBlock);
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>({length, left, kBlock - offset}));
            if (n > 0) std::memcpy(data, part->blocks_[block].data() + offset, n);
            part->read_at_ += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &part->error_);
            if (!st) return -1;
            zip_stat_init(st);
            // Already deflated: libzip copies the bytes as they are and records these figures.
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            st->size = part->size_;
            st->comp_size = part->deflated_size_;
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = part->crc_;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&part->error_, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            // Any other command is answered as unsupported.
            zip_error_set(&part->error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace vz::workbook
