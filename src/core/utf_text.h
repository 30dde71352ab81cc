#pragma once
// Texts between UTF-8, as the program holds them, and UTF-16 code units, as the workbook formats
// store them.

#include <string>
#include <string_view>

namespace vz {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The UTF-16 code units of a UTF-8 text. Every byte that does not begin a well-formed sequence
// becomes one U+FFFD, and decoding goes on with the next byte: an overlong form, a surrogate
// encoded in UTF-8, a code point above U+10FFFF, a stray continuation byte and a sequence cut
// short (at the end or by another byte) each give one U+FFFD per byte. Noncharacters (U+FFFE,
// U+FFFF) are kept. A byte-order mark that opens the text is dropped; one further on is kept.
std::u16string Utf8ToUtf16(std::string_view text);

// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

// Appends UTF-16 code units as UTF-8: a surrogate pair becomes its character, a surrogate without
// its other half becomes `lone_surrogate`.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view units, char32_t lone_surrogate = kReplacementCharacter);
std::string Utf16ToUtf8(std::u16string_view units, char32_t lone_surrogate = kReplacementCharacter);

}  // namespace vz
