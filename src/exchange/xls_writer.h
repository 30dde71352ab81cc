#pragma once
// The .xls writer: a BIFF8 workbook of one worksheet.

#include <cstddef>
#include <span>
#include <string>

#include "exchange/sheet_shape.h"

namespace vz::workbook {

// Writes the first `rows` rows of the columns into a new workbook at `path` (a temporary file the
// caller renames). An empty result is success, otherwise the reason.
std::string WriteXlsFile(const std::string& path, std::span<const WorkbookColumn* const> columns, std::size_t rows);

}  // namespace vz::workbook
