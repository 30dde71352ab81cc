#pragma once
// Picture4(4): the paired chi-square test: the number of pairs, the critical values 3.84 and
// 6.63, the chi-square value and the judgement.

#include "app/result_panel.h"
#include "stats/counts/fourfold_chi_square.h"

namespace vz {

class SymbolCaption;

class PairedChiSquarePanel : public ResultPanel {
    Q_OBJECT
public:
    explicit PairedChiSquarePanel(QWidget* parent);
    void ShowCaptions(const PairedChiSquareCaptions& captions);
    void ClearResults() override;

private:
    QLabel* n_ = nullptr;                  // Label20(8)
    SymbolCaption* chi_square_ = nullptr;  // Picture5(13) with Label20(7)
    QLabel* judgement_ = nullptr;          // Label5(23)
};

}  // namespace vz
