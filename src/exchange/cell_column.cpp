#include "exchange/cell_column.h"

namespace vz {

CellColumn CellColumn::Of(const WorkbookColumn& texts) {
    CellColumn column;
    column.Reserve(texts.size());
    for (std::size_t r = 0; r < texts.size(); ++r) column.Put(r, texts[r]);
    column.Resize(texts.size());
    return column;
}

bool CellColumn::Put(std::size_t r, std::string_view text) {
    const std::string_view old = Text(r);
    if (r < rows_.size() && old == text) return true;
    if (r >= kMaxRows || UsedChars() - old.size() + text.size() > kMaxChars) return false;
    if (r >= rows_.size()) rows_.resize(r + 1);
    Release(r);
    if (text.empty()) return true;
    // Every row holds at most one cell, so the cells in use always fit.
    if (chars_.size() + text.size() > kMaxChars || ends_.size() >= kMaxRows) Compact();
    chars_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
    rows_[r] = static_cast<std::uint32_t>(ends_.size());
    CompactIfWasteful();
    return true;
}

void CellColumn::CompactIfWasteful() {
    // The copy costs no more than the unused texts left since the last one.
    const std::size_t unused = unused_chars_ + 4 * unused_cells_;
    if (unused > UsedChars() + 4 * (UsedCells() + rows_.size())) Compact();
}

void CellColumn::Release(std::size_t r) {
    const std::uint32_t cell = rows_[r];
    if (cell == 0) return;
    rows_[r] = 0;
    const std::uint32_t begin = cell == 1 ? 0 : ends_[cell - 2];
    if (cell == ends_.size()) {
        // The last cell put: its room is taken back at once.
        chars_.resize(begin);
        ends_.pop_back();
        return;
    }
    unused_chars_ += ends_[cell - 1] - begin;
    ++unused_cells_;
}

void CellColumn::Compact() {
    std::string chars;
    chars.reserve(UsedChars());
    std::vector<std::uint32_t> ends;
    ends.reserve(UsedCells());
    for (std::uint32_t& cell : rows_) {
        if (cell == 0) continue;
        const std::uint32_t begin = cell == 1 ? 0 : ends_[cell - 2];
        chars.append(chars_, begin, ends_[cell - 1] - begin);
        ends.push_back(static_cast<std::uint32_t>(chars.size()));
        cell = static_cast<std::uint32_t>(ends.size());
    }
    // Swapped, not moved: a short string moved into chars_ would leave it its old room.
    chars_.swap(chars);
    ends_.swap(ends);
    unused_chars_ = 0;
    unused_cells_ = 0;
}

void CellColumn::Resize(std::size_t rows) {
    for (std::size_t r = rows_.size(); r > rows; --r) Release(r - 1);
    rows_.resize(rows);
    CompactIfWasteful();
}

void CellColumn::Reserve(std::size_t rows) {
    rows_.reserve(rows);
    ends_.reserve(rows);
}

void CellColumn::ShrinkToFit() {
    const auto wasteful = [](const auto& v) { return v.capacity() > v.size() + v.size() / 8; };
    if (unused_cells_ > 0) Compact();
    if (wasteful(ends_)) ends_.shrink_to_fit();
    if (wasteful(rows_)) rows_.shrink_to_fit();
}

void CellColumn::Clear() {
    std::vector<std::uint32_t>().swap(rows_);
    std::string().swap(chars_);
    std::vector<std::uint32_t>().swap(ends_);
    unused_chars_ = 0;
    unused_cells_ = 0;
}

WorkbookColumn CellColumn::Texts() const {
    WorkbookColumn texts;
    texts.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) texts.emplace_back(Text(r));
    return texts;
}

}  // namespace vz
