#include "exchange/sheet_cells.h"

#include <algorithm>
#include <utility>

namespace vz::workbook {

void PutCell(SheetCells& cells, std::size_t row, std::size_t column, std::string text) {
    if (text.empty() || column >= cells.columns.size()) return;
    WorkbookColumn& col = cells.columns[column];
    if (col.size() <= row) col.resize(row + 1);
    col[row] = std::move(text);
}

void ReserveRows(SheetCells& cells, std::size_t rows) {
    for (WorkbookColumn& column : cells.columns) column.reserve(std::min(rows, kXlsxMaxRows) + kImportFillerRows);
}

}  // namespace vz::workbook
