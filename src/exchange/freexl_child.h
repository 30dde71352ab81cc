#pragma once
// FreeXL's reading of an .xls file, done in a child process: a damaged workbook that upsets
// FreeXL (its memory errors were found by fuzzing) costs the child, never the program.

#include <string>

#include "exchange/exchange_progress.h"
#include "exchange/sheet_cells.h"

namespace vz::workbook {

// The cells FreeXL reads from the first `column_count` columns of the first worksheet of the
// compound file at `path`, which should be one we wrote ourselves from records we checked. Dates
// come as FreeXL gives them ("2024-01-05", "2024-01-05 13:30:00", "13:30:00"); FreeXL passes over
// formula cells and reads booleans as 1 and 0 and errors as empty cells. A child that dies, or
// stops sending for a minute (it is then ended), gives kDamaged; a cancel through the progress
// ends the child at once and gives kCancelled.
SheetCells ReadWithFreeXlApart(const std::string& path, int column_count, ExchangeProgress* progress = nullptr);

}  // namespace vz::workbook
