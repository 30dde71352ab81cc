#pragma once
// The .xls reader: the first columns of the first worksheet of a BIFF workbook.

#include <string>

#include "exchange/exchange_progress.h"
#include "exchange/sheet_cells.h"

namespace vz::workbook {

// A cancel through the progress gives the error kCancelled.
SheetCells ReadXlsFile(const std::string& path, int column_count, ExchangeProgress* progress = nullptr);

}  // namespace vz::workbook
