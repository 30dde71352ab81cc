#pragma once
// How the workbook writers store a text in a cell: a number cell for a numeric text, otherwise a
// text cell of at most kMaxCellCharacters UTF-16 units.

#include <cstddef>
#include <string_view>

namespace vz::workbook {

inline constexpr std::size_t kMaxCellCharacters = 32767;

// Whether the text is written as a number cell (a numeric text with a finite value), and that value.
bool NumberCellValue(std::string_view text, double& value);

}  // namespace vz::workbook
