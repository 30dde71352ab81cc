/*
 * Puts cells straight into their CellColumn, and reserves at most kXlsxMaxRows plus the filler
 * rows per column.
 */
#include "exchange/sheet_cells.h"

#include <algorithm>

#include "exchange/failure_reasons.h"

namespace vz::workbook {

void PutCell(SheetCells& cells, std::size_t row, std::size_t column, std::string_view text) {
    if (text.empty() || column >= cells.columns.size()) return;
    // Only the first failure is kept as the error.
    if (!cells.columns[column].Put(row, text) && cells.error.empty()) cells.error = kOutOfMemory;
}

void ReserveRows(SheetCells& cells, std::size_t rows) {
    for (CellColumn& column : cells.columns) column.Reserve(std::min(rows, kXlsxMaxRows) + kImportFillerRows);
}

}  // namespace vz::workbook
