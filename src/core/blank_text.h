#pragma once
// Blanks at either end of a text. Texts are UTF-8; only ASCII characters count as blanks.

#include <string_view>

namespace vz {

// Spaces and tabs: what a user types around a number.
inline constexpr std::string_view kBlanks = " \t";
// XML white space (space, tab, CR, LF): what a spreadsheet writer may put around a cell's value.
inline constexpr std::string_view kXmlSpace = " \t\r\n";

// The text without the given blank characters at either end (a view into the same text).
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kBlanks);

}  // namespace vz
