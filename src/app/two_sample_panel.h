#pragma once
// Panel Picture4(0) of the two-sample t-test: the six summary boxes Text4(0)..Text4(5), which
// ComputeGroupStats fills from raw data and the user may also type into, the three critical
// values of t and the result line. Every change of any summary box runs the test again.

#include <array>

#include "app/result_panel.h"
#include "entry/group_summary.h"
#include "stats/measurement/two_sample_t.h"

class QLabel;
class QLineEdit;

namespace vz {

class SymbolCaption;

class TwoSamplePanel : public ResultPanel {
    Q_OBJECT
public:
    explicit TwoSamplePanel(QWidget* parent);

    QLineEdit* summaryBox(int k) const { return summary_boxes_[static_cast<std::size_t>(k)]; }
    // Writes a group's summary (group 1 or 2) into its three boxes: mean, SD, size, in that order;
    // each write is a change of that box.
    void SetGroupSummary(int group, const GroupSummaryTexts& summary);
    // Empties the six summary boxes.
    void ClearSummaryBoxes();

    void ShowCaptions(const TwoSampleTCaptions& captions);
    void ClearResults() override { ShowCaptions({}); }

private:
    // The change handler of the Text4 boxes: a full-width full stop becomes ".", then the test
    // runs on the six texts.
    void ComputeTwoSampleT(int index);

    std::array<QLineEdit*, 6> summary_boxes_{};  // Text4(0)..Text4(5)
    std::array<SymbolCaption*, 3> critical_{};   // Picture5(0), (1), (2): 0.05, 0.01, 0.001
    QLabel* result_ = nullptr;                   // Label5(6)
};

}  // namespace vz
