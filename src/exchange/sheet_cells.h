#pragma once
// The cells a workbook reader finds in the first columns of the first worksheet.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cell_column.h"

namespace vz::workbook {

// Columns may differ in length. `error` is empty on success, else the reason (failure_reasons.h).
struct SheetCells {
    std::string error;
    std::vector<CellColumn> columns;
};

// Stores a cell's text, growing the column as needed (row and column counted from 0). An empty
// text and a column beyond those read are passed over. A cell the column cannot hold (its block's
// texts would pass CellColumn::kMaxBlockChars) is left out and sets the error (kOutOfMemory).
void PutCell(SheetCells& cells, std::size_t row, std::size_t column, std::string_view text);

// Room in every column for `rows` rows (as many as the sheet says it uses, at most a worksheet's
// rows) and for the empty rows an import adds below them, so that a column of a million cells is
// never moved, twice its size for a moment, while it fills.
void ReserveRows(SheetCells& cells, std::size_t rows);

}  // namespace vz::workbook
