#pragma once
// Picture4(3): the fourfold chi-square test: the four theoretical numbers, n, the critical values
// 3.84 and 6.63, the chi-square value and the judgement or the warning.

#include <array>

#include "app/result_panel.h"
#include "stats/counts/fourfold_chi_square.h"

namespace vz {

class SymbolCaption;

class FourfoldPanel : public ResultPanel {
    Q_OBJECT
public:
    explicit FourfoldPanel(QWidget* parent);
    void ShowCaptions(const FourfoldCaptions& captions);
    void ClearResults() override;

private:
    std::array<QLabel*, 4> theoretical_{};  // Label20(1)..Label20(4)
    QLabel* n_ = nullptr;                   // Label20(5)
    SymbolCaption* chi_square_ = nullptr;   // Picture5(14) with Label20(6)
    QLabel* judgement_ = nullptr;           // Label5(21)
};

}  // namespace vz
