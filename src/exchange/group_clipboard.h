#pragma once
// The clipboard text of one data group, in both directions: plain text, one row per line, lines
// ended by carriage return and line feed.

#include <string>
#include <string_view>
#include <vector>

namespace vz {

// Every row of the group in order, each followed by CR LF; empty rows give empty lines.
std::string GroupClipboardText(const std::vector<std::string>& rows);

// The rows a paste stores. The text is split into lines (CR LF, and also a lone LF or CR as other
// programs on this platform end lines). A line holding tab-separated cells (several spreadsheet
// columns) counts with its first cell only. Each line that holds a leading number (blanks ignored,
// "12kg" -> 12) becomes the plain text of that number, zero and negative values included. Lines
// without a number are dropped before the first number and after the last; between numbers they
// become empty rows, so the rows stay aligned with the other group's.
std::vector<std::string> ParseGroupClipboardText(std::string_view text);

}  // namespace vz
