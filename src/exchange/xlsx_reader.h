#pragma once
// The .xlsx reader: the first columns of the first worksheet of a package.

#include <string>
#include <string_view>

#include "exchange/sheet_cells.h"

namespace vz::workbook {

SheetCells ReadXlsxFile(const std::string& path, int column_count);
SheetCells ReadXlsxMemory(std::string_view bytes, int column_count);

}  // namespace vz::workbook
