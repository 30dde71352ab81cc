#pragma once
// The .xlsx reader: the first columns of the first worksheet of a package.

#include <string>
#include <string_view>

#include "exchange/exchange_progress.h"
#include "exchange/sheet_cells.h"

namespace vz::workbook {

// A cancel through the progress gives the error kCancelled.
SheetCells ReadXlsxFile(const std::string& path, int column_count, ExchangeProgress* progress = nullptr);
SheetCells ReadXlsxMemory(std::string_view bytes, int column_count);

}  // namespace vz::workbook
