/*
 * Keeps a ten-row window, given as an offset and a maximum offset, over the lists of one grid.
 * StoreEntry writes typed text through the window and grows every list when the user types into
 * the last box near the end. Next and Previous move focus or scroll. The After and Restore methods
 * re-derive the window after bulk changes so that every row it can show exists in the lists.
 */
#include "entry/entry_grid_model.h"

#include <algorithm>

#include "core/blank_text.h"
#include "core/number_text.h"
#include "entry/entry_text.h"

namespace vz {

// The lists are held by pointer, not owned. Construction empties them and gives each the initial
// rows.
EntryGridModel::EntryGridModel(std::vector<SampleList*> lists) : lists_(std::move(lists)) { Reset(); }

void EntryGridModel::SetOffset(int offset) { offset_ = std::clamp(offset, 0, max_offset_); }

void EntryGridModel::Reset() {
    for (SampleList* l : lists_) {
        l->Clear();
        l->AppendEmpty(kInitialRows);
    }
    offset_ = 0;
    max_offset_ = kInitialMaxOffset;
}

void EntryGridModel::RestoreWindow(GridWindow window) {
    SetMaxOffset(window.max_offset);
    SetOffset(window.offset);
    // For example, a maximum of 5 needs 15 rows, which is the initial size.
    const auto needed = static_cast<std::size_t>(max_offset_) + kVisibleRows;
    for (SampleList* l : lists_)
        if (l->size() < needed) l->AppendEmpty(needed - l->size());
}

void EntryGridModel::StoreEntry(int column, int row, std::string_view text) {
    // Offset 3, maximum 5, typing in box 9: the maximum becomes 7 and 17 rows are needed, so 2
    // empty rows are added to each list when the first list has 15. Only the first list's size is
    // measured.
    if (row == kVisibleRows - 1 && max_offset_ < offset_ + 4) {
        max_offset_ = offset_ + 4;
        const long long missing =
            static_cast<long long>(max_offset_) + kVisibleRows - static_cast<long long>(lists_.front()->size());
        if (missing > 0)
            for (SampleList* l : lists_) l->AppendEmpty(static_cast<std::size_t>(missing));
    }
    // The box's row maps to list row offset + row.
    list(column).Set(static_cast<std::size_t>(offset_ + row), std::string(TrimBlanks(text)));
}

EntryGridModel::Move EntryGridModel::Next(int row) {
    if (row < kVisibleRows - 1) return Move::kFocusNext;
    if (offset_ < max_offset_) {
        ++offset_;
        return Move::kScrolled;
    }
    return Move::kNone;
}

EntryGridModel::Move EntryGridModel::Previous(int row) {
    if (row > 0) return Move::kFocusPrevious;
    if (offset_ > 0) {
        --offset_;
        return Move::kScrolled;
    }
    return Move::kNone;
}

std::string EntryGridModel::BoxText(int column, int row) const {
    return AddLeadingZero(list(column).Text(static_cast<std::size_t>(offset_ + row)));
}

void EntryGridModel::AfterListReplaced(int column) {
    SetOffset(0);
    const long long wanted = static_cast<long long>(list(column).size()) + 4;
    // The cap matches the largest offset the recovery text accepts.
    if (max_offset_ < wanted) max_offset_ = static_cast<int>(std::min<long long>(wanted, 1'000'000'000));
    // Keep the invariant of typing: every row the window can show has a list row behind it.
    const auto needed = static_cast<std::size_t>(max_offset_) + kVisibleRows;
    for (SampleList* l : lists_)
        if (l->size() < needed) l->AppendEmpty(needed - l->size());
}

void EntryGridModel::AfterListsImported() {
    const std::size_t rows = lists_.front()->size();
    // Importing 25 rows gives a maximum of 15. Importing 4 gives −6, which SetMaxOffset raises to
    // 0.
    SetMaxOffset(static_cast<int>(std::min<std::size_t>(rows, 1'000'000'000)) - kVisibleRows);
    SetOffset(0);
}

}  // namespace vz
