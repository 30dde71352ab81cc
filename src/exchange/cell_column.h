#pragma once
// CellColumn: the cells a workbook reader finds in one column of a sheet, held compactly. The
// cells' texts lie one after another in one buffer, in the order they were put, and every row holds
// the number of its cell (or none), so that a row costs 4 bytes and a cell its characters and 4
// bytes: a million cells such as "-12345.6789" take about 19 MB, where a string per row took 32 MB
// before its first character.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/sheet_shape.h"

namespace vz {

// A cell put again (the .xls reader writes a formula's cell again with the text of its STRING
// record, and a damaged file may repeat its cells in any order) gets a new place at the end of the
// buffer, and its old text stays behind unused. Once the unused texts outweigh the cells in use and
// the rows, the buffer is written again without them: any sequence of puts takes time linear in
// the characters put and at most about twice the room of the cells held.
class CellColumn {
public:
    // The most characters and rows a column holds (its cells' ends and numbers are 32-bit).
    static constexpr std::size_t kMaxChars = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t kMaxRows = std::numeric_limits<std::uint32_t>::max() - 1;

    CellColumn() = default;
    // A column of these texts, an empty text no cell.
    static CellColumn Of(const WorkbookColumn& texts);

    std::size_t size() const { return rows_.size(); }
    // The text of row r: empty where the row holds no cell and beyond the last row.
    std::string_view Text(std::size_t r) const {
        if (r >= rows_.size() || rows_[r] == 0) return {};
        const std::size_t cell = rows_[r] - 1;
        const std::uint32_t begin = cell == 0 ? 0 : ends_[cell - 1];
        return {chars_.data() + begin, ends_[cell] - begin};
    }
    // Row r's cell becomes `text` (an empty text: no cell), the column growing to r + 1 rows where
    // it is shorter. False, and the column unchanged, when its characters would pass kMaxChars or
    // its rows kMaxRows.
    bool Put(std::size_t r, std::string_view text);
    // Exactly `rows` rows: the rows beyond are dropped, the rows added hold no cell.
    void Resize(std::size_t rows);
    // Room for `rows` rows and as many cells, made at once rather than as the column grows.
    void Reserve(std::size_t rows);
    // Gives back the room of the unused texts, and room reserved for rows and cells beyond an eighth
    // more than are held (the characters' room beyond their end, never written, takes no memory).
    void ShrinkToFit();
    // No rows, and all the room given back.
    void Clear();
    // Every row's text, copied.
    WorkbookColumn Texts() const;
    // The bytes its rows, cells and texts take, unused ones included (room reserved beyond them
    // not counted).
    std::size_t HeldBytes() const { return 4 * rows_.size() + 4 * ends_.size() + chars_.size(); }

private:
    std::size_t UsedChars() const { return chars_.size() - unused_chars_; }
    std::size_t UsedCells() const { return ends_.size() - unused_cells_; }
    // The cell of row r is no longer used.
    void Release(std::size_t r);
    // Writes the cells in use again, in row order, without the unused ones.
    void Compact();
    // Compact() once the unused cells outweigh those in use and the rows.
    void CompactIfWasteful();

    std::vector<std::uint32_t> rows_;  // per row: 0 no cell, k cell k - 1
    std::string chars_;                // the texts of the cells one after another
    std::vector<std::uint32_t> ends_;  // per cell: where its text ends in chars_
    std::size_t unused_chars_ = 0;     // of the cells no row holds any longer
    std::size_t unused_cells_ = 0;
};

}  // namespace vz
