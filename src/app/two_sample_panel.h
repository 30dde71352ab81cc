#pragma once
// Panel Picture4(0) of the two-sample t-test: the six summary boxes Text4(0)..Text4(5), which
// ComputeGroupStats fills from raw data and the user may also type into.

#include <array>

#include "app/result_panel.h"
#include "entry/group_summary.h"

class QLineEdit;

namespace vz {

class TwoSamplePanel : public ResultPanel {
    Q_OBJECT
public:
    explicit TwoSamplePanel(QWidget* parent);

    QLineEdit* summaryBox(int k) const { return text4_[static_cast<std::size_t>(k)]; }
    // Writes a group's summary (group 1 or 2) into its three boxes: mean, SD, size, in that order;
    // each write is a change of that box.
    void SetGroupSummary(int group, const GroupSummaryTexts& summary);
    // Empties the six summary boxes.
    void ClearSummaryBoxes();

private:
    std::array<QLineEdit*, 6> text4_{};
};

}  // namespace vz
