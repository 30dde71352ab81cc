#pragma once
// A part of a zip package deflated as it is composed, held compressed in memory: the worksheet of
// a million rows is about 94 MB of XML but a fifth of that deflated, so the whole XML never has to
// be held at once. The part goes into a libzip archive as data already deflated, with the sizes and
// checksum libzip would otherwise work out itself.

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vz::workbook {

class DeflatedPart {
public:
    // zlib's fastest level (1) or its default (-1). Throws std::bad_alloc when zlib has no memory.
    explicit DeflatedPart(int level);
    ~DeflatedPart();
    DeflatedPart(const DeflatedPart&) = delete;
    DeflatedPart& operator=(const DeflatedPart&) = delete;

    // The next bytes of the part (throws std::bad_alloc when out of memory).
    void Append(std::string_view bytes);
    // After the last bytes: the deflated stream ends.
    void Finish();
    // Adds the finished part under `name`; the part must outlive the archive's closing. False when
    // libzip refused it.
    bool AddTo(zip_t* archive, const char* name);

private:
    static zip_int64_t Source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
    void Deflate(int flush);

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
};

}  // namespace vz::workbook
