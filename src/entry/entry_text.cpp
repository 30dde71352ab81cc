#include "entry/entry_text.h"

#include "core/number_text.h"

namespace vz {
namespace {

constexpr std::string_view kFullWidthStop = "\xE3\x80\x82";  // 。

// Byte length of the last UTF-8 character of a non-empty text.
std::size_t LastCharLength(std::string_view s) {
    std::size_t n = 1;
    while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The code the filter compares: ASCII as is, anything else below "-" (as in a double-byte
// code page, where every non-ASCII character has a negative 16-bit code).
int FilterCode(std::string_view s) {
    const auto c = static_cast<unsigned char>(s.back());
    return c < 0x80 ? c : -1;
}

void DropLast(std::string& s) { s.resize(s.size() - LastCharLength(s)); }

}  // namespace

std::string DropInvalidLastChar(std::string_view text) {
    std::string s(text);
    if (!s.empty() && FilterCode(s) > '9') DropLast(s);
    if (!s.empty() && FilterCode(s) < '-') DropLast(s);
    if (!s.empty() && s.back() == '/') DropLast(s);
    return s;
}

std::string DropInvalidTrailingChars(std::string_view text) {
    std::string s(text);
    for (;;) {
        std::string next = DropInvalidLastChar(s);
        if (next == s) return s;
        s = std::move(next);
    }
}

std::string ReplaceFullWidthStops(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, kFullWidthStop.size()) == kFullWidthStop) {
            out.push_back('.');
            i += kFullWidthStop.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::string CleanGridEntry(std::string_view text) {
    std::string s(text);
    for (;;) {
        std::string next = DropInvalidLastChar(AddLeadingZero(ReplaceFullWidthStops(s)));
        if (next == s) return s;
        s = std::move(next);
    }
}

}  // namespace vz
