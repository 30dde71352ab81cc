#pragma once
// Texts in the XML of an .xlsx package. The package escapes characters that XML cannot carry as
// _xHHHH_, HHHH being a UTF-16 code unit in hexadecimal (a character beyond the first plane takes
// two).

#include <cstddef>
#include <string>
#include <string_view>

namespace vz::workbook {

// Appends a text cell's text as XML character data, written so that a reader of the package gets
// back exactly this text, as LibreOffice writes it: markup characters as entities; CR as a
// character reference (XML readers turn a CR written as it is into LF); characters XML cannot carry
// (other control characters, U+FFFE, U+FFFF) as _xHHHH_ escapes; the underscore of a literal
// "_xHHHH_" escaped the same way, so it is not decoded. A byte that is not
// part of well-formed UTF-8 becomes U+FFFD, so the part stays readable. Returns the length of the
// text as a spreadsheet counts it (in UTF-16 units).
std::size_t AppendEscapedCellText(std::string& out, std::string_view text);

// A text read from the package with its _xHHHH_ escapes decoded. The four characters between
// "_x" and "_" are read as a hexadecimal number leniently: ASCII blanks around them, a "+" and a
// "0x" before the digits are allowed ("_x 41 _" and "_x0x41_" give "A"). A lone surrogate that
// an escape leaves becomes "?". Texts with an escape lose a byte-order mark at their start.
std::string DecodeTextEscapes(std::string text);

}  // namespace vz::workbook
