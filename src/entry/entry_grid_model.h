#pragma once
// The scrolling window of ten entry rows over the value lists of a grid (two groups or three).
// Box i of a column shows row (offset + i) of the column's list; the scroll bar's value is the
// offset and its maximum the largest offset the user may reach.

#include <string>
#include <string_view>
#include <vector>

#include "entry/sample_list.h"

namespace vz {

// The ten-row window of an entry grid: its first row and the largest first row the user may reach.
struct GridWindow {
    int offset = 0;
    int max_offset = 5;
    bool operator==(const GridWindow&) const = default;
};

class EntryGridModel {
public:
    static constexpr int kVisibleRows = 10;
    static constexpr int kInitialRows = 15;
    static constexpr int kInitialMaxOffset = 5;

    explicit EntryGridModel(std::vector<SampleList*> lists);

    int columns() const { return static_cast<int>(lists_.size()); }
    SampleList& list(int column) { return *lists_[static_cast<std::size_t>(column)]; }
    const SampleList& list(int column) const { return *lists_[static_cast<std::size_t>(column)]; }

    int offset() const { return offset_; }
    int max_offset() const { return max_offset_; }
    // Clamped to 0 .. max_offset.
    void SetOffset(int offset);

    // Empties every list, gives each 15 empty rows, offset 0, maximum offset 5.
    void Reset();

    GridWindow window() const { return {offset_, max_offset_}; }
    // After the lists were put back as they were (undo, recovery): the window as it was, every
    // list grown with empty rows where the window could show a row behind its end.
    void RestoreWindow(GridWindow window);

    // An edit of box `row` of `column`, whose cleaned text is `text`: in the last box, when the
    // window is within four rows of the end, the maximum offset grows to offset + 4 and every list
    // gets the same number of empty rows so that the first list holds maximum + 10 rows; then the
    // text, trimmed of blanks, is stored in the row behind the box.
    void StoreEntry(int column, int row, std::string_view text);

    // What a navigation key did.
    enum class Move { kNone, kFocusNext, kFocusPrevious, kScrolled };
    // Enter or Down in box `row`: focus the next box, or scroll by one row from the last box
    // while the offset is below the maximum.
    Move Next(int row);
    // Up in box `row`: focus the previous box, or scroll back by one row from the first box.
    Move Previous(int row);

    // The text box (column, row) shows: the list row with its leading zero restored.
    std::string BoxText(int column, int row) const;
    // The row number shown beside visible row `row`.
    int RowNumber(int row) const { return offset_ + row + 1; }

    // After a whole list was replaced (a paste): the window goes back to the top, the maximum
    // offset is raised to (the list's rows + 4) when it is lower, then every list grows with empty
    // rows so that every row the window can show has a list row behind it.
    void AfterListReplaced(int column);
    // After an import gave every list the same rows: the window goes back to the top and its last
    // position ends on the last row (maximum offset: rows − 10, at least 0).
    void AfterListsImported();

private:
    void SetMaxOffset(int max_offset) { max_offset_ = max_offset < 0 ? 0 : max_offset; }

    std::vector<SampleList*> lists_;
    int offset_ = 0;
    int max_offset_ = kInitialMaxOffset;
};

}  // namespace vz
