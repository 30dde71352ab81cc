#pragma once
// Panel Picture4(2) of the one-way analysis of variance: the summary grid Text41(0..8) (mean, SD
// and size of three groups, filled from the raw-data grid or typed), the F critical values, the
// F line and the three pairwise comparison lines with the buttons of the q and LSD-t tests.
// Every change of a summary box runs the F test and then the q test; the LSD-t test runs from its
// button. Whichever pairwise test ran last fills the comparison lines.

#include <array>
#include <optional>

#include "app/result_panel.h"
#include "entry/group_summary.h"
#include "stats/measurement/anova.h"

class QLabel;
class QLineEdit;

namespace vz {

class SymbolCaption;

class AnovaPanel : public ResultPanel {
    Q_OBJECT
public:
    explicit AnovaPanel(QWidget* parent);

    QLineEdit* summaryBox(int k) const { return summary_boxes_[static_cast<std::size_t>(k)]; }
    // Writes group g's summary (g = 0, 1, 2) into its boxes: mean, SD, size, in that order; each
    // write is a change of that box and runs the tests.
    void SetGroupSummary(int group, const GroupSummaryTexts& summary);
    // Empties the nine summary boxes, the critical values, the F line, the comparison lines and
    // the kept result of the F test.
    void ClearResults() override;
    // The comparison lines shown (Label10, Label11, Label12), of the q or the LSD-t test,
    // whichever ran last, as the computation wrote them (in Chinese, whatever the language shown).
    std::array<std::string, 3> ComparisonLines() const;

private:
    void OnSummaryChanged(int k);
    // The F test on the nine boxes, followed by the q test when it is complete.
    void ComputeAnovaF();
    void ComputePairwiseQ();
    void ComputePairwiseLsdT();
    // The critical values and the F line; an incomplete grid blanks the F line and the comparison
    // lines.
    void ShowCaptions(const AnovaFCaptions& captions);
    // The comparison lines of the q or LSD-t test.
    void ShowCaptions(const PairwiseCaptions& captions);
    AnovaSummaryTexts SummaryTexts() const;

    std::array<QLineEdit*, 9> summary_boxes_{};  // Text41(0)..Text41(8)
    SymbolCaption* f05_ = nullptr;               // Picture5(19) with Label5(29)
    SymbolCaption* f01_ = nullptr;               // Picture5(18) with Label5(28)
    QLabel* f_line_ = nullptr;                   // Label5(26)
    std::array<QLabel*, 3> comparison_{};        // Label10, Label11, Label12
    std::optional<AnovaResult> anova_result_;    // the last complete F computation
};

}  // namespace vz
