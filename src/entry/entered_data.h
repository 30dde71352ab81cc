#pragma once
// Everything a user has entered in the main window, taken in one piece: the selected method, the
// rows of the five data groups with the scrolling window of each grid, and the texts of the boxes
// that are not backed by a list (the summary boxes of the two-sample t-test and of the analysis
// of variance, the cells of the three count-data grids). The undo history keeps such pieces and
// the recovery file holds one; the lists' rows are shared, not copied (SampleRows).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "entry/entry_grid_model.h"
#include "entry/sample_list.h"

namespace vz {

struct EnteredData {
    static constexpr std::size_t kGroups = 5;

    int method = 0;
    // List1, List2 (the two-group grid), List3 to List5 (the three groups of the analysis of
    // variance).
    std::array<SampleRows, kGroups> groups;
    // The two-group grid, the three-group grid.
    std::array<GridWindow, 2> windows;
    std::array<std::string, 6> two_sample_boxes;  // Text4(0)..Text4(5)
    std::array<std::string, 9> anova_boxes;       // Text41(0)..Text41(8)
    std::array<std::string, 4> fourfold_boxes;    // Text11(0)..Text11(3)
    std::array<std::string, 12> rxc_boxes;        // Text111(0)..Text111(11)
    std::array<std::string, 8> graded_boxes;      // Text12(0)..Text12(7)

    // Whether any row or box holds a text: a method switch from here loses something.
    bool HoldsText() const;
};

// Whether `a` and `b` hold the same method, windows and box texts and share every list's storage
// (nothing was edited between them). Lists that were changed back to equal texts count as changed.
bool SameEnteredData(const EnteredData& a, const EnteredData& b);

// The steps a user can take back: before each action that discards entered data (a method switch,
// an import, a paste) the data as they were are recorded; undo gives back the last of them and
// keeps the present data for redo. At most `limit` steps are kept, and no more than `row_budget`
// rows (each piece of storage counted once, however many steps share it): beyond either, the
// oldest steps are dropped first, then the farthest ones to redo. The step the last record, undo or
// redo made is always kept, so one step back or forth is there whatever its size.
class UndoHistory {
public:
    // A million rows in each of two groups, about 50 MB beside the data shown.
    static constexpr std::size_t kRowBudget = 2'000'000;

    explicit UndoHistory(std::size_t limit = 20, std::size_t row_budget = kRowBudget)
        : limit_(limit), row_budget_(row_budget) {}

    // The data as they are before a discarding action; whatever could be redone is dropped.
    void Record(EnteredData before);
    // The data to show instead of `current`, which is kept for redo; nullopt when there is nothing
    // to undo.
    std::optional<EnteredData> Undo(EnteredData current);
    // The data to show instead of `current`, which is kept for undo; nullopt when there is nothing
    // to redo.
    std::optional<EnteredData> Redo(EnteredData current);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t undo_steps() const { return undo_.size(); }
    std::size_t redo_steps() const { return redo_.size(); }
    // The rows the steps hold, each piece of storage counted once.
    std::size_t HeldRows() const;

private:
    enum class Kept { kLastUndo, kLastRedo };
    void Trim(Kept kept);

    std::size_t limit_;
    std::size_t row_budget_;
    std::vector<EnteredData> undo_;  // oldest first
    std::vector<EnteredData> redo_;  // the next to redo last
};

}  // namespace vz
