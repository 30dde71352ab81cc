#pragma once
// What every sheet an import reads must be: `columns` columns of exactly R + kImportFillerRows
// rows, R the last row holding a cell in any of them, and every row below R empty.

#include <cstddef>
#include <cstdlib>

#include "exchange/workbook.h"

inline void CheckImportedSheet(const vz::ImportedSheet& sheet, std::size_t columns) {
    if (sheet.outcome.ok != sheet.outcome.message.empty()) std::abort();
    if (!sheet.outcome.ok) return;
    if (sheet.columns.size() != columns) std::abort();
    const std::size_t rows = sheet.used_rows + vz::kImportFillerRows;
    bool last_row_held = sheet.used_rows == 0;
    for (const vz::CellColumn& column : sheet.columns) {
        if (column.size() != rows) std::abort();
        for (std::size_t r = sheet.used_rows; r < rows; ++r)
            if (!column.Text(r).empty()) std::abort();
        if (sheet.used_rows > 0 && !column.Text(sheet.used_rows - 1).empty()) last_row_held = true;
    }
    if (!last_row_held) std::abort();
}
