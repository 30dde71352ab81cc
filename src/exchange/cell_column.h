#pragma once
// CellColumn: the cells a workbook reader finds in one column of a sheet, held compactly. The
// cells' texts lie one after another in a buffer, in the order they were put, and every row holds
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

// The rows are held in blocks of kBlockRows, each with its own buffers, so that the cells already
// made into a group's rows can be given back while the rest are made (DropRowsBefore). A full
// block's buffers are of a megabyte and more, which the program maps from the system apart
// (main.cpp), so they go back to it the moment they are freed, on whichever thread.
//
// A cell put again (the .xls reader writes a formula's cell again with the text of its STRING
// record, and a damaged file may repeat its cells in any order) gets a new place at the end of its
// block's buffer, and its old text stays behind unused. Once a block's unused texts outweigh its
// cells in use and its rows, the block is written again without them: any sequence of puts takes
// time linear in the characters put and at most about twice the room of the cells held.
class CellColumn {
public:
    static constexpr std::size_t kBlockRows = 262'144;
    // The most characters a block holds (its cells' ends are 32-bit), and the most rows a column.
    static constexpr std::size_t kMaxBlockChars = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t kMaxRows = std::numeric_limits<std::uint32_t>::max();

    // A column of these texts, an empty text no cell.
    static CellColumn Of(const WorkbookColumn& texts);

    std::size_t size() const { return size_; }
    // The text of row r: empty where the row holds no cell and beyond the last row.
    std::string_view Text(std::size_t r) const {
        const std::size_t block = r / kBlockRows;
        return r < size_ && block < blocks_.size() ? blocks_[block].Text(r % kBlockRows) : std::string_view();
    }
    // Row r's cell becomes `text` (an empty text: no cell), the column growing to r + 1 rows where
    // it is shorter. False, and the column unchanged, when its block's characters would pass
    // kMaxBlockChars or its rows kMaxRows.
    bool Put(std::size_t r, std::string_view text);
    // Exactly `rows` rows: the rows beyond are dropped, the rows added hold no cell.
    void Resize(std::size_t rows);
    // Room for `rows` rows and as many cells, made for each block as it is begun rather than as it
    // grows.
    void Reserve(std::size_t rows);
    // Gives back the room of the unused texts, and room reserved for rows and cells beyond an eighth
    // more than are held (the characters' room beyond their end, never written, takes no memory).
    void ShrinkToFit();
    // Gives back the room of every block wholly before row r: the rows before r, once read for the
    // last time, may read as empty from then on. The column keeps its size.
    void DropRowsBefore(std::size_t r);
    // No rows, and all the room given back.
    void Clear();
    // Every row's text, copied.
    WorkbookColumn Texts() const;
    // The bytes its rows, cells and texts take, unused ones included (room reserved beyond them
    // not counted).
    std::size_t HeldBytes() const;

private:
    struct Block {
        std::vector<std::uint32_t> rows;  // per row: 0 no cell, k cell k - 1 (rows beyond: no cell)
        std::string chars;                // the texts of the cells one after another
        std::vector<std::uint32_t> ends;  // per cell: where its text ends in chars
        std::size_t unused_chars = 0;     // of the cells no row holds any longer
        std::size_t unused_cells = 0;

        std::string_view Text(std::size_t i) const {
            if (i >= rows.size() || rows[i] == 0) return {};
            const std::size_t cell = rows[i] - 1;
            const std::uint32_t begin = cell == 0 ? 0 : ends[cell - 1];
            return {chars.data() + begin, ends[cell] - begin};
        }
        std::size_t UsedChars() const { return chars.size() - unused_chars; }
        std::size_t UsedCells() const { return ends.size() - unused_cells; }
        bool Put(std::size_t i, std::string_view text);
        // Rows from i on hold no cell and take no room.
        void Truncate(std::size_t i);
        // The cell of row i is no longer used.
        void Release(std::size_t i);
        // Writes the cells in use again, in row order, without the unused ones.
        void Compact();
        // Compact() once the unused cells outweigh those in use and the rows.
        void CompactIfWasteful();
    };

    std::vector<Block> blocks_;  // the blocks up to the last that holds a row with a cell, or more
    std::size_t size_ = 0;
    std::size_t reserved_rows_ = 0;
};

}  // namespace vz
