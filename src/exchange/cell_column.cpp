/*
 * Implements the block storage the header describes. Put finds the block for a row and makes
 * blocks only when a non-empty text needs one. It hands the row's place in the block to
 * Block::Put, which appends the text to the block's buffer and gives it the next cell number.
 * Releasing a cell either cuts the buffer back, when that cell was the last one appended, or
 * counts its room as unused; CompactIfWasteful rewrites the block once that waste outweighs the
 * cells in use. Resize, DropRowsBefore and Clear give room back by truncating or swapping out
 * whole blocks.
 */
#include "exchange/cell_column.h"

#include <algorithm>
#include <utility>

namespace vz {

// The final Resize makes the size exactly texts.size(), even where a Put returned false.
CellColumn CellColumn::Of(const WorkbookColumn& texts) {
    CellColumn column;
    column.Reserve(texts.size());
    for (std::size_t r = 0; r < texts.size(); ++r) column.Put(r, texts[r]);
    column.Resize(texts.size());
    return column;
}

bool CellColumn::Put(std::size_t r, std::string_view text) {
    if (r >= kMaxRows) return false;
    const std::size_t b = r / kBlockRows;
    if (b >= blocks_.size()) {
        // No block is made for an empty text past the blocks: the row counts toward the size, and
        // Text reads it as empty because its block index is past blocks_.
        if (text.empty()) {
            size_ = std::max(size_, r + 1);
            return true;
        }
        blocks_.resize(b + 1);
    }
    Block& block = blocks_[b];
    // A block used for the first time gets its share of the reserved rows: with 300,000 reserved,
    // block 1 gets min(262,144, 300,000 - 262,144) = 37,856 rows and cells.
    if (block.rows.capacity() == 0 && reserved_rows_ > b * kBlockRows) {
        const std::size_t rows = std::min(kBlockRows, reserved_rows_ - b * kBlockRows);
        block.rows.reserve(rows);
        block.ends.reserve(rows);
    }
    if (!block.Put(r % kBlockRows, text)) return false;
    size_ = std::max(size_, r + 1);
    return true;
}

// The limit is checked before anything changes, on used characters only, since a compaction would
// take back the unused ones.
bool CellColumn::Block::Put(std::size_t i, std::string_view text) {
    const std::string_view old = Text(i);
    if (old == text) return true;
    if (UsedChars() - old.size() + text.size() > kMaxBlockChars) return false;
    if (i >= rows.size()) rows.resize(i + 1);
    // Releasing first lets a cell that was the last one put give its room straight to the new
    // text.
    Release(i);
    if (!text.empty()) {
        if (chars.size() + text.size() > kMaxBlockChars) Compact();
        chars.append(text);
        ends.push_back(static_cast<std::uint32_t>(chars.size()));
        // A cell's number is its index in `ends` plus one, so 0 can mean no cell.
        rows[i] = static_cast<std::uint32_t>(ends.size());
    }
    CompactIfWasteful();
    return true;
}

// Cell k's text runs from ends[k - 2] (0 for k = 1) to ends[k - 1]: with ends {3, 8}, cell 2 is
// chars[3..8).
void CellColumn::Block::Release(std::size_t i) {
    const std::uint32_t cell = rows[i];
    if (cell == 0) return;
    rows[i] = 0;
    const std::uint32_t begin = cell == 1 ? 0 : ends[cell - 2];
    if (cell == ends.size()) {
        // The last cell put: its room is taken back at once.
        chars.resize(begin);
        ends.pop_back();
        return;
    }
    // A cell before the last keeps its entry in `ends`, so the numbers of the later cells stay
    // valid.
    unused_chars += ends[cell - 1] - begin;
    ++unused_cells;
}

void CellColumn::Block::Truncate(std::size_t i) {
    for (std::size_t k = rows.size(); k > i; --k) Release(k - 1);
    rows.resize(std::min(i, rows.size()));
    CompactIfWasteful();
}

// Cells are renumbered in row order, so afterwards cell numbers rise with the rows.
void CellColumn::Block::Compact() {
    std::string kept_chars;
    kept_chars.reserve(UsedChars());
    std::vector<std::uint32_t> kept_ends;
    kept_ends.reserve(UsedCells());
    for (std::uint32_t& cell : rows) {
        if (cell == 0) continue;
        const std::uint32_t begin = cell == 1 ? 0 : ends[cell - 2];
        kept_chars.append(chars, begin, ends[cell - 1] - begin);
        kept_ends.push_back(static_cast<std::uint32_t>(kept_chars.size()));
        cell = static_cast<std::uint32_t>(kept_ends.size());
    }
    // Swapped, not moved: a short string moved into `chars` would leave it its old room.
    chars.swap(kept_chars);
    ends.swap(kept_ends);
    unused_chars = 0;
    unused_cells = 0;
}

// Rows and cells weigh 4 bytes each: with 100 used characters in 10 cells over 20 rows, a
// compaction starts once unused characters plus 4 per unused cell pass 100 + 4 × 30 = 220.
void CellColumn::Block::CompactIfWasteful() {
    // The copy costs no more than the unused texts left since the last one.
    if (unused_chars + 4 * unused_cells > UsedChars() + 4 * (UsedCells() + rows.size())) Compact();
}

// Rounding up: 300,000 rows keep 2 blocks, and the second is cut to 37,856 rows. Growing only
// changes size_.
void CellColumn::Resize(std::size_t rows) {
    if (rows < size_) {
        const std::size_t kept_blocks = (rows + kBlockRows - 1) / kBlockRows;
        if (blocks_.size() > kept_blocks) blocks_.resize(kept_blocks);
        if (rows % kBlockRows != 0 && blocks_.size() == kept_blocks) blocks_.back().Truncate(rows % kBlockRows);
    }
    size_ = rows;
}

void CellColumn::Reserve(std::size_t rows) {
    reserved_rows_ = rows;
    blocks_.reserve((rows + kBlockRows - 1) / kBlockRows);
}

void CellColumn::ShrinkToFit() {
    // More than an eighth spare, for example a capacity of 1,200 for 1,000 entries.
    const auto wasteful = [](const auto& v) { return v.capacity() > v.size() + v.size() / 8; };
    for (Block& block : blocks_) {
        if (block.unused_cells > 0) block.Compact();
        if (wasteful(block.ends)) block.ends.shrink_to_fit();
        if (wasteful(block.rows)) block.rows.shrink_to_fit();
    }
}

// Only whole blocks go: r = 300,000 drops block 0 alone. Emptied blocks stay in the vector, so
// those rows read as empty.
void CellColumn::DropRowsBefore(std::size_t r) {
    for (std::size_t b = 0; b < std::min(r / kBlockRows, blocks_.size()); ++b) {
        Block dropped;
        std::swap(dropped, blocks_[b]);  // the block's room goes with `dropped`
    }
}

void CellColumn::Clear() {
    // Swapping with an empty vector frees the capacity too, which clear() would keep.
    std::vector<Block>().swap(blocks_);
    size_ = 0;
    reserved_rows_ = 0;
}

WorkbookColumn CellColumn::Texts() const {
    WorkbookColumn texts;
    texts.reserve(size_);
    for (std::size_t r = 0; r < size_; ++r) texts.emplace_back(Text(r));
    return texts;
}

std::size_t CellColumn::HeldBytes() const {
    std::size_t bytes = 0;
    // chars.size() includes the unused texts.
    for (const Block& block : blocks_) bytes += 4 * block.rows.size() + 4 * block.ends.size() + block.chars.size();
    return bytes;
}

}  // namespace vz
