/*
 * Converts text between UTF-8 and UTF-16 code units. Utf8ToUtf16 copies ASCII bytes straight
 * across and hands every other byte to MultiByteSequenceAt, which checks and decodes one sequence;
 * a failure yields one U+FFFD and the walk moves on by a single byte. The other direction pairs
 * surrogates in AppendUtf16AsUtf8 and encodes each code point with AppendUtf8. Utf16ToUtf8 is the
 * same walk into a fresh string.
 */
#include "core/utf_text.h"

namespace vz {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The well-formed sequence of two to four bytes that starts at `at`: its length, with its code
// point in `code_point`; 0 when none starts there.
std::size_t MultiByteSequenceAt(std::string_view text, std::size_t at, char32_t& code_point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t least = 0;  // below this the sequence is an overlong form
    // The lead byte alone fixes the length and gives the top bits. For example, 0xE2 means three
    // bytes, and the code point starts as 0x02.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, least = 0x80, code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, least = 0x800, code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, least = 0x10000, code_point = lead & 0x07;
    } else {
        return 0;  // a continuation byte, C0 and C1 (only ever overlong) or F5 to FF
    }
    // The length is checked before any continuation byte is read, so a sequence cut off by the end
    // of the text returns 0 without reading past it.
    if (text.size() - at < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(byte)) return 0;
        // Each continuation byte adds six bits. For E2 82 AC: 0x02 becomes 0x82, then 0x20AC.
        code_point = code_point << 6 | (byte & 0x3F);
    }
    // Decoding happens first, and the range tests come after it. E0 80 80 gives 0, which is below
    // 0x800 and so is overlong. F4 90 80 80 gives 0x110000, which is above the limit.
    if (code_point < least || (code_point >= 0xD800 && code_point < 0xE000) || code_point > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    // Only a mark at the very start is removed; the loop treats a later one like any other
    // three-byte character.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::u16string units;
    // No input byte yields more than one unit: one- to three-byte sequences give one unit,
    // four-byte ones give two, and a rejected byte gives one. The text's size is therefore an
    // upper bound.
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            units.push_back(byte);
            ++at;
            continue;
        }
        char32_t code_point = 0;
        const std::size_t length = MultiByteSequenceAt(text, at, code_point);
        if (length == 0) {
            units.push_back(static_cast<char16_t>(kReplacementCharacter));
            // Only the lead byte is consumed, so the bytes after it are examined again. E2 41
            // gives U+FFFD, then "A".
            ++at;
        } else if (code_point < 0x10000) {
            units.push_back(static_cast<char16_t>(code_point));
            at += length;
        } else {
            // Code points above the BMP are split into a pair. U+1F600 minus 0x10000 is 0xF600,
            // which gives D83D and DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF)));
            at += length;
        }
    }
    return units;
}

// The range of the code point picks a length of one to four bytes. For example, 0x20AC falls in
// the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | code_point >> 6));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code_point >> 12));
        out.push_back(static_cast<char>(0x80 | (code_point >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | code_point >> 18));
        out.push_back(static_cast<char>(0x80 | (code_point >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

void AppendUtf16AsUtf8(std::string& out, std::u16string_view units, char32_t lone_surrogate) {
    // Every unit gives at least one byte, so the input's size is a lower bound for what is
    // appended.
    out.reserve(out.size() + units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // The pre-increment consumes the low half. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else {
            // A surrogate reaches this branch only when it has no partner: a low one, or a high
            // one not followed by a low one. The caller's choice of replacement is used for it.
            AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? lone_surrogate : unit);
        }
    }
}

std::string Utf16ToUtf8(std::u16string_view units, char32_t lone_surrogate) {
    std::string out;
    AppendUtf16AsUtf8(out, units, lone_surrogate);
    return out;
}

}  // namespace vz
