#pragma once
// The character filter of the data-entry boxes. Texts are UTF-8.

#include <string>
#include <string_view>

namespace vz {

// One pass of the trailing-character filter: removes the last character if its code is above
// that of "9"; then the (new) last one if below that of "-" (every non-ASCII character counts as
// below); then the (new) last one if it is "/".
std::string DropInvalidLastChar(std::string_view text);

// DropInvalidLastChar repeated until nothing changes: the text then ends in a digit, "-" or "."
// or is empty. Characters before the last one are not examined.
std::string DropInvalidTrailingChars(std::string_view text);

// The full cleaning of a grid entry box, to its fixed point: every full-width full stop "。"
// becomes ".", the leading zero is added, and invalid trailing characters are removed.
std::string CleanGridEntry(std::string_view text);

// Every "。" replaced by "." (the summary boxes accept a Chinese input method's full stop).
std::string ReplaceFullWidthStops(std::string_view text);

}  // namespace vz
