#pragma once
// The sheet the workbook files hold: columns of cell texts (group g in column g, values from row 1
// down), and the most rows each format holds.

#include <cstddef>
#include <string>
#include <vector>

namespace vz {

inline constexpr std::size_t kXlsMaxRows = 65'536;
inline constexpr std::size_t kXlsxMaxRows = 1'048'576;

// Empty rows an import adds below the sheet's rows, for the entry boxes below the data.
inline constexpr std::size_t kImportFillerRows = 14;

using WorkbookColumn = std::vector<std::string>;

}  // namespace vz
