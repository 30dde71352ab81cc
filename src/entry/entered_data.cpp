#include "entry/entered_data.h"

#include <algorithm>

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

void UndoHistory::Trim() {
    if (undo_.size() > limit_) undo_.erase(undo_.begin(), undo_.begin() + static_cast<long>(undo_.size() - limit_));
}

void UndoHistory::Record(EnteredData before) {
    undo_.push_back(std::move(before));
    redo_.clear();
    Trim();
}

std::optional<EnteredData> UndoHistory::Undo(EnteredData current) {
    if (undo_.empty()) return std::nullopt;
    EnteredData back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return back;
}

std::optional<EnteredData> UndoHistory::Redo(EnteredData current) {
    if (redo_.empty()) return std::nullopt;
    EnteredData again = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    Trim();
    return again;
}

}  // namespace vz
