#pragma once
// The .xls writer: a BIFF8 workbook of one worksheet.

#include <cstddef>
#include <span>
#include <string>

#include "exchange/exchange_progress.h"
#include "exchange/sheet_shape.h"

namespace vz::workbook {

// Writes the first `rows` rows of the columns into a new workbook at `path` (a temporary file the
// caller renames). An empty result is success, otherwise the reason (kCancelled after a cancel
// through the progress, whose total is the rows).
std::string WriteXlsFile(const std::string& path, std::span<const SheetColumn> columns, std::size_t rows,
                         ExchangeProgress* progress = nullptr);

}  // namespace vz::workbook
