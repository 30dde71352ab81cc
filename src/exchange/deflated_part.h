#pragma once
// A part of a zip package deflated as it is composed, held compressed in memory: the worksheet of
// a million rows is about 94 MB of XML but a quarter of that deflated, so the whole XML never has
// to be held at once. The deflating runs on a thread of its own, beside the composing of the next
// piece. The part goes into a libzip archive as data already deflated, with the sizes and checksum
// libzip would otherwise work out itself.

#include <zip.h>
#include <zlib.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vz::workbook {

class DeflatedPart {
public:
    // zlib's fastest level (1) or its default (-1). Throws std::bad_alloc when zlib has no memory.
    explicit DeflatedPart(int level);
    // Stops the deflating, finished or not.
    ~DeflatedPart();
    DeflatedPart(const DeflatedPart&) = delete;
    DeflatedPart& operator=(const DeflatedPart&) = delete;

    // Takes the next bytes of the part to deflate beside the caller's work, leaving `bytes` empty
    // (with room for the next piece). Waits while two pieces are still to be deflated.
    void Append(std::string& bytes);
    // After the last bytes: the deflated stream ends. Throws std::bad_alloc when zlib ran out of
    // memory on the way.
    void Finish();
    // Adds the finished part under `name`; the part must outlive the archive's closing. False when
    // libzip refused it.
    bool AddTo(zip_t* archive, const char* name);

private:
    static zip_int64_t Source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
    void Run();
    bool Deflate(std::string_view bytes, int flush);

    z_stream stream_{};
    // The deflated stream in blocks of equal size (never moved as it grows), the last one filled
    // up to `last_used_`.
    std::vector<std::string> blocks_;
    std::size_t last_used_ = 0;
    std::uint64_t deflated_size_ = 0;
    std::uint64_t size_ = 0;
    std::uint32_t crc_ = 0;
    std::uint64_t read_at_ = 0;  // where libzip reads next
    zip_error_t error_{};

    // The pieces handed over and not yet deflated, and emptied ones to hand back.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    std::vector<std::string> spare_;
    bool finishing_ = false;  // no more pieces: end the stream once the last is deflated
    bool stopping_ = false;   // given up: stop at once
    bool done_ = false;       // the stream has ended
    bool failed_ = false;     // zlib ran out of memory
    std::thread thread_;      // last: started once everything above exists
};

}  // namespace vz::workbook
