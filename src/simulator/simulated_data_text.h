#pragma once
// The texts around the simulator's output: the saved file's name and content, the clipboard
// text.

#include <string>
#include <string_view>

namespace vz {

// The file name for a name chosen in the save dialog: blanks trimmed, ".txt" appended unless the
// name already ends with it (in any letter case).
std::string SimulatedDataFileName(std::string_view chosen);

// The output text with every line break (CR LF, LF or a lone CR) written as CR LF.
std::string WithCrLfBreaks(std::string_view text);

// The saved file: the output text with CR LF breaks, followed by one CR LF.
std::string SimulatedDataFileText(std::string_view output);

}  // namespace vz
