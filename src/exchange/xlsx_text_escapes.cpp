/*
 * Converts cell text between UTF-8 and the XML form of an .xlsx package, working in UTF-16 code
 * units because each _xHHHH_ escape names one unit. Writing makes one pass that picks, for each
 * unit, an entity, a character reference, an escape or the unit itself. Reading converts only
 * texts containing "_x", scanning for seven-unit escapes. An underscore that starts a literal
 * escape is itself escaped, so decoding gives back what was written.
 */
#include "exchange/xlsx_text_escapes.h"

#include <cstdio>
#include <optional>

#include "core/utf_text.h"

namespace vz::workbook {

namespace {

// The value of an ASCII hexadecimal digit; -1 for any other character.
int HexDigitValue(char16_t u) {
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}
bool IsHexDigit(char16_t u) { return HexDigitValue(u) >= 0; }

// Space plus tab through carriage return: the blanks EscapedUnit trims from both ends.
bool IsAsciiBlank(char16_t u) { return u == u' ' || (u >= u'\t' && u <= u'\r'); }

// The code unit the four characters of an escape name; nullopt when they are not a number.
std::optional<char16_t> EscapedUnit(std::u16string_view code) {
    while (!code.empty() && IsAsciiBlank(code.front())) code.remove_prefix(1);
    while (!code.empty() && IsAsciiBlank(code.back())) code.remove_suffix(1);
    // The sign and the prefix are stripped after trimming, so the four characters "0x41" of
    // "_x0x41_" leave "41", value 0x41.
    if (!code.empty() && code.front() == u'+') code.remove_prefix(1);
    if (code.size() > 2 && code[0] == u'0' && (code[1] == u'x' || code[1] == u'X')) code.remove_prefix(2);
    if (code.empty()) return std::nullopt;
    unsigned value = 0;  // at most four digits: never beyond 0xFFFF
    for (const char16_t u : code) {
        const int digit = HexDigitValue(u);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
}

}  // namespace

std::size_t AppendEscapedCellText(std::string& out, std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::u16string escaped;
    escaped.reserve(units.size());
    const auto hex_escape = [&](char16_t code) {
        char hex[8];
        // Seven characters plus the NUL that snprintf writes; only the seven are appended.
        std::snprintf(hex, sizeof hex, "_x%04X_", static_cast<unsigned>(code));
        escaped.append(hex, hex + 7);
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u == u'&') {
            escaped += u"&amp;";
        } else if (u == u'<') {
            escaped += u"&lt;";
        } else if (u == u'>') {
            escaped += u"&gt;";
        } else if (u == u'\r') {
            escaped += u"&#13;";
        } else if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF) {
            hex_escape(u);
        } else if (u == u'_' && i + 6 < units.size() && units[i + 1] == u'x' && IsHexDigit(units[i + 2]) &&
                   IsHexDigit(units[i + 3]) && IsHexDigit(units[i + 4]) && IsHexDigit(units[i + 5]) &&
                   units[i + 6] == u'_') {
            // Example: "_x0041_" is written "_x005F_x0041_"; decoding turns "_x005F_" back into
            // "_" and leaves "x0041_" as it is.
            hex_escape(u);
        } else {
            escaped += u;
        }
    }
    AppendUtf16AsUtf8(out, escaped);
    // Counts the units of the input, not of the escaped output.
    return units.size();
}

std::string DecodeTextEscapes(std::string text) {
    // Without "_x" no escape can match, so the text comes back byte for byte, skipping the UTF-16
    // round trip.
    if (text.find("_x") == std::string::npos) return text;
    const std::u16string in = Utf8ToUtf16(text);
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // An escape needs seven units from i; when its four characters do not parse, the
        // underscore stays as text and scanning goes on at the next unit.
        if (in[i] == u'_' && i + 6 < in.size() && in[i + 1] == u'x' && in[i + 6] == u'_') {
            if (const std::optional<char16_t> unit = EscapedUnit(std::u16string_view(in).substr(i + 2, 4))) {
                out += *unit;
                i += 6;
                continue;
            }
        }
        out += in[i];
    }
    return Utf16ToUtf8(out, U'?');
}

}  // namespace vz::workbook
