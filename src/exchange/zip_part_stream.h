#pragma once
// The parts of a zip package (an .xlsx workbook) inflated a chunk at a time and counted: a part
// that inflates beyond its cap (a zip bomb) stops at the cap. A reader that wants the inflating
// done beside its own work reads the part through a ReadAhead.

#include <zip.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vz::workbook {

inline constexpr std::size_t kPartChunk = 256 * 1024;  // bytes a reader takes at a time

// A part of the package, inflated on demand and counted.
class ZipPartStream {
public:
    ZipPartStream(zip_file_t* file, std::uint64_t cap, std::uint64_t stated_size)
        : file_(file), cap_(cap), stated_size_(stated_size) {}
    ~ZipPartStream() { zip_fclose(file_); }
    ZipPartStream(const ZipPartStream&) = delete;
    ZipPartStream& operator=(const ZipPartStream&) = delete;

    // Up to `max` bytes into `data`: their number, 0 at the end, -1 on a failure.
    std::int64_t Read(char* data, std::size_t max);
    // The reason for a part that could not be read through: inflated beyond its cap, out of
    // memory, or damaged (also when what was read made no sense to its reader).
    const char* FailureReason() const;
    // The size the package states for the part once inflated; 0 when it states none.
    std::uint64_t stated_size() const { return stated_size_; }

private:
    zip_file_t* file_;
    std::uint64_t cap_;
    std::uint64_t stated_size_;
    std::uint64_t produced_ = 0;
    bool too_large_ = false;
    bool failed_ = false;
    int zip_error_ = 0;
};

// Opens the part named `name` (any letter case) for streaming. nullptr with `error` left empty
// when the package has no such part; nullptr with `error` set when the part cannot be opened
// (damaged, encrypted) or states a size beyond its cap. Any part may inflate to 64 MiB; beyond
// that, up to `max`, to 200 times its compressed size; and an honest part to exactly its stated
// size, no further.
std::unique_ptr<ZipPartStream> OpenZipPart(zip_t* zip, const std::string& name, std::uint64_t max, std::string& error);

// Reads a ZipPartStream ahead on its own thread, two chunks in flight: the inflating and the
// parsing of a large part then share the work between two cores.
class ReadAhead {
public:
    explicit ReadAhead(ZipPartStream& part) : part_(part), thread_([this] { Run(); }) {}
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next chunk (valid until the next call): its bytes, empty at the end; nullopt on a failure.
    std::optional<std::string_view> Next();

private:
    struct Slot {
        std::vector<char> bytes = std::vector<char>(kPartChunk);
        std::int64_t size = 0;
    };

    void Run();

    ZipPartStream& part_;
    Slot slots_[2];
    std::mutex mutex_;
    std::condition_variable changed_;
    int filled_ = 0;     // slots holding a chunk the consumer has not handed back
    int next_read_ = 0;  // the slot the consumer reads next
    bool consumer_holds_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: started once everything above exists
};

}  // namespace vz::workbook
