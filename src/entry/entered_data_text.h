#pragma once
// The recovery file's text: the entered data (EnteredData) written out in full, so that a program
// that ended without closing its window can give them back exactly as they were typed ("1.50"
// stays "1.50"). UTF-8, one item per line:
//
//   Vizezuv recovery 1
//   method 2
//   window 0 <offset> <max_offset>       the two-group grid
//   window 1 <offset> <max_offset>       the three-group grid
//   boxes Text4 6                        then one line per box, for Text4, Text41, Text11,
//   <text>                               Text111 and Text12 in this order
//   group 1 <rows>                       then one line per row, for groups 1 to 5
//   <text>
//   end
//
// In a text, "\" is written "\\", a line feed "\n" and a carriage return "\r"; every other byte
// stands for itself. The last line tells a whole file from one cut short.

#include <functional>
#include <optional>
#include <string_view>

#include "entry/entered_data.h"

namespace vz {

// Receives the text piece by piece (up to about 64 KiB each); false stops the writing.
using TextSink = std::function<bool(std::string_view piece)>;

// Writes the whole text to `sink`; false when the sink stopped it.
bool WriteEnteredDataText(const EnteredData& data, const TextSink& sink);

// The data of a whole, well-formed text whose method lies in 0 .. method_count − 1; nullopt for
// anything else (another format, a file cut short, a count that does not match its lines, a bad
// escape, a window outside its range).
std::optional<EnteredData> ReadEnteredDataText(std::string_view text, int method_count);

}  // namespace vz
