#pragma once
// Picture4(7): the rank-sum test and the Ridit analysis side by side, each a z value and its
// judgement.

#include "app/result_panel.h"
#include "stats/counts/rank_sum_ridit.h"

namespace vz {

class SymbolCaption;

class RankSumRiditPanel : public ResultPanel {
    Q_OBJECT
public:
    explicit RankSumRiditPanel(QWidget* parent);
    void ShowCaptions(const RankSumRiditCaptions& captions);
    void ClearResults() override;

private:
    SymbolCaption* rank_sum_z_ = nullptr;   // Picture5(22) with Label20(9)
    QLabel* rank_sum_judgement_ = nullptr;  // Label5(44)
    SymbolCaption* ridit_z_ = nullptr;      // Picture5(23) with Label20(10)
    QLabel* ridit_judgement_ = nullptr;     // Label5(43)
};

}  // namespace vz
