#pragma once
// Little-endian numbers in byte strings, as BIFF records and the FreeXL child's replies hold them.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vz::workbook {

// The 16- and 32-bit numbers and the doubles whose bytes start at `at` (the caller checks that they lie inside).
inline std::uint16_t U16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}
inline std::uint32_t U32(std::string_view s, std::size_t at) {
    return U16(s, at) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}
inline double F64(std::string_view s, std::size_t at) {
    const std::uint64_t bits = U32(s, at) | static_cast<std::uint64_t>(U32(s, at + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void PutU8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
inline void PutU16(std::string& out, unsigned v) {
    PutU8(out, v);
    PutU8(out, v >> 8);
}
inline void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
inline void PutF64(std::string& out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, static_cast<std::uint32_t>(bits));
    PutU32(out, static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace vz::workbook
