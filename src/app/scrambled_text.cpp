/*
 * Turns a text into comma-separated decimal codes, one per code point combined with kKey by XOR,
 * and back again. Scramble walks the UTF-8 bytes itself; Unscramble parses each code and appends
 * its UTF-8 form.
 */
#include "app/scrambled_text.h"

#include <charconv>
#include <cstdint>

#include "core/utf_text.h"

namespace vz {
namespace {

constexpr std::uint32_t kKey = 21;

// The code points of a UTF-8 text (invalid bytes are taken as they are).
template <typename F>
void ForEachCodePoint(std::string_view s, F f) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the count of continuation bytes and its payload mask: for é, bytes
        // C3 A9, extra is 1, the mask is 0x1F, and (0x03 << 6) | 0x29 = 0xE9.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        std::size_t j = i + 1;
        for (; extra > 0 && j < s.size(); --extra, ++j) cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        f(cp);
        i = j;
    }
}

}  // namespace

std::optional<std::string> Unscramble(std::string_view codes) {
    std::string out;
    while (!codes.empty()) {
        const std::size_t comma = codes.find(',');
        const std::string_view item = codes.substr(0, comma);
        std::uint32_t code = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), code);
        // Each item must consist wholly of digits: an empty item or one with any other character
        // rejects the whole text.
        if (ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
        const std::uint32_t cp = code ^ kKey;
        if (cp > 0x10FFFF) return std::nullopt;
        AppendUtf8(out, cp);
        if (comma == std::string_view::npos) break;
        codes.remove_prefix(comma + 1);
        if (codes.empty()) return std::nullopt;  // a trailing comma: a code is missing
    }
    return out;
}

std::string Scramble(std::string_view text) {
    std::string out;
    ForEachCodePoint(text, [&](std::uint32_t cp) {
        if (!out.empty()) out.push_back(',');
        // For example "A", code point 65, gives 65 ^ 21 = 84, and Unscramble of "84" gives "A"
        // back.
        out += std::to_string(cp ^ kKey);
    });
    return out;
}

}  // namespace vz
