/*
 * Compares and measures snapshots of entered data and keeps the undo and redo stacks of them.
 * Record, Undo and Redo each move one snapshot between the caller and the two stacks, then call
 * Trim. Trim cuts the undo side to the step limit and then drops steps until HeldRows, which
 * counts each shared piece of list storage once, fits the row budget. SameEnteredData treats lists
 * as equal only when they share storage.
 */
#include "entry/entered_data.h"

#include <algorithm>
#include <unordered_set>

namespace vz {

namespace {

template <std::size_t N>
bool AnyText(const std::array<std::string, N>& texts) {
    return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
}

}  // namespace

bool EnteredData::HoldsText() const {
    return std::any_of(groups.begin(), groups.end(), [](const SampleRows& rows) { return rows.HasText(); }) ||
           AnyText(two_sample_boxes) || AnyText(anova_boxes) || AnyText(fourfold_boxes) || AnyText(rxc_boxes) ||
           AnyText(graded_boxes);
}

bool SameEnteredData(const EnteredData& a, const EnteredData& b) {
    for (std::size_t g = 0; g < EnteredData::kGroups; ++g)
        if (!a.groups[g].SharesStorageWith(b.groups[g])) return false;
    return a.method == b.method && a.windows == b.windows && a.two_sample_boxes == b.two_sample_boxes &&
           a.anova_boxes == b.anova_boxes && a.fourfold_boxes == b.fourfold_boxes && a.rxc_boxes == b.rxc_boxes &&
           a.graded_boxes == b.graded_boxes;
}

std::size_t UndoHistory::HeldRows() const {
    // Piece addresses already counted, so storage shared by several steps adds its rows only once.
    std::unordered_set<const void*> counted;
    std::size_t rows = 0;
    const auto count = [&](const EnteredData& step) {
        for (const SampleRows& group : step.groups)
            group.ForEachPiece([&](const void* piece, std::size_t piece_rows) {
                if (counted.insert(piece).second) rows += piece_rows;
            });
    };
    std::for_each(undo_.begin(), undo_.end(), count);
    std::for_each(redo_.begin(), redo_.end(), count);
    return rows;
}

void UndoHistory::Trim(Kept kept) {
    // Only the undo side is cut to the step limit, oldest first. With a limit of 20 and 23 steps,
    // the first 3 go.
    if (undo_.size() > limit_) undo_.erase(undo_.begin(), undo_.begin() + static_cast<long>(undo_.size() - limit_));
    const std::size_t undo_kept = kept == Kept::kLastUndo ? 1 : 0;
    // The loop never empties both stacks completely. HeldRows is recomputed after each drop
    // because a dropped step may have shared storage with the others.
    while (undo_.size() + redo_.size() > 1 && HeldRows() > row_budget_) {
        // The undo stack is drained oldest first down to undo_kept. Then redo steps go from the
        // front, which is the farthest redo. With kLastRedo, undo_kept is 0, so the redo just
        // pushed is the one that survives.
        if (undo_.size() > undo_kept)
            undo_.erase(undo_.begin());
        else
            redo_.erase(redo_.begin());
    }
}

void UndoHistory::Record(EnteredData before) {
    undo_.push_back(std::move(before));
    // A new action makes the old redo path unreachable.
    redo_.clear();
    Trim(Kept::kLastUndo);
}

std::optional<EnteredData> UndoHistory::Undo(EnteredData current) {
    if (undo_.empty()) return std::nullopt;
    EnteredData back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    // The step just pushed is the newest redo, so that is the one Trim protects.
    Trim(Kept::kLastRedo);
    return back;
}

std::optional<EnteredData> UndoHistory::Redo(EnteredData current) {
    if (redo_.empty()) return std::nullopt;
    EnteredData again = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    Trim(Kept::kLastUndo);
    return again;
}

}  // namespace vz
