#include "exchange/sheet_cells.h"

#include <utility>

namespace vz::workbook {

void PutCell(SheetCells& cells, std::size_t row, std::size_t column, std::string text) {
    if (text.empty() || column >= cells.columns.size()) return;
    WorkbookColumn& col = cells.columns[column];
    if (col.size() <= row) col.resize(row + 1);
    col[row] = std::move(text);
}

}  // namespace vz::workbook
