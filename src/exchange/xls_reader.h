#pragma once
// The .xls reader: the first columns of the first worksheet of a BIFF workbook.

#include <string>

#include "exchange/sheet_cells.h"

namespace vz::workbook {

SheetCells ReadXlsFile(const std::string& path, int column_count);

}  // namespace vz::workbook
