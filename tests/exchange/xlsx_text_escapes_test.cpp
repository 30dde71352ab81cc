// The _xHHHH_ escapes of texts in .xlsx packages, in both directions.

#include "exchange/xlsx_text_escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace vz::workbook {
namespace {

TEST(XlsxTextEscapes, CellTextsAreWrittenSoThatTheyReadBackExactly) {
    const struct {
        std::string text;
        std::string written;
        std::size_t units;
    } cases[] = {
        {"plain", "plain", 5},
        {"a&b<c>\"d'", "a&amp;b&lt;c&gt;\"d'", 9},
        {"tab\tLF\n", "tab\tLF\n", 7},  // XML carries these
        {"CR\r\n", "CR&#13;\n", 4},     // readers would turn a literal CR into LF
        {std::string("\x00\x07\x1F", 3), "_x0000__x0007__x001F_", 3},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "_xFFFE__xFFFF_", 2},  // not characters XML allows
        {"_x0041_", "_x005F_x0041_", 7},                    // a literal escape stays literal
        {"_xabcd_", "_x005F_xabcd_", 7},
        {"_x004G_", "_x004G_", 7},  // not an escape: left as it is
        {"_x0041", "_x0041", 6},
        {"中文", "中文", 2},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 2},  // two UTF-16 units
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         3},  // a stray byte becomes U+FFFD
        {"\xEF\xBB\xBF"
         "a",
         "a", 1},  // a byte-order mark at the start is dropped
    };
    for (const auto& c : cases) {
        std::string out = "<t>";
        EXPECT_EQ(AppendEscapedCellText(out, c.text), c.units) << c.text;
        EXPECT_EQ(out, "<t>" + c.written) << c.text;
    }
}

TEST(XlsxTextEscapes, EscapesAreDecodedLeniently) {
    const std::pair<std::string, std::string> cases[] = {
        {"no escape", "no escape"},
        {"_x0041_", "A"},
        {"x_x0041_y_x0042_z", "xAyBz"},
        {"_x00e9_", "\xC3\xA9"},
        {"_x000D_", "\r"},
        {"_x0000_", std::string(1, '\0')},
        {"_x005F_x0041_", "_x0041_"},  // a written literal comes back
        {"__x0041__", "_A_"},
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},  // a pair of escaped surrogates is one character
        // The four characters are read as a number with ASCII blanks around it, a "+" or a "0x".
        {"_x 41 _", "A"},
        {"_x\t41\n_", "A"},
        {"_x+041_", "A"},
        {"_x0x41_", "A"},
        {"_x0X41_", "A"},
        {"_x+0x4_", "\x04"},
        // Not numbers: left as they are.
        {"_x004G_", "_x004G_"},
        {"_x-001_", "_x-001_"},
        {"_x    _", "_x    _"},
        {"_x0x  _", "_x0x  _"},
        {"_x\xC2\xA0"
         "41_",
         "_x\xC2\xA0"
         "41_"},  // a no-break space is not an ASCII blank
        {"_x41_", "_x41_"},
        {"_x00410_", "_x00410_"},
        {"_x0041", "_x0041"},
        // A surrogate left alone reads as "?".
        {"_xD800_", "?"},
        {"_xDE00_a", "?a"},
        {"_xD83D_x", "?x"},
        // A text with an escape loses a byte-order mark at its start; one without keeps it.
        {"\xEF\xBB\xBF_x0041_", "A"},
        {"\xEF\xBB\xBF"
         "plain",
         "\xEF\xBB\xBF"
         "plain"},
        {"_xFEFF_a",
         "\xEF\xBB\xBF"
         "a"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeTextEscapes(text), decoded) << text;
}

}  // namespace
}  // namespace vz::workbook
