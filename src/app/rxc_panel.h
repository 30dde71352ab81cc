#pragma once
// Picture4(5): the R x C chi-square test: n, the critical values for the table's degrees of
// freedom, the chi-square value and the judgement, or the warning Label22 when too many
// theoretical numbers are small. Label21(0)..Label21(11) hold the theoretical numbers, hidden.

#include <array>

#include "app/result_panel.h"
#include "stats/counts/rxc_chi_square.h"

namespace vz {

class SymbolCaption;

class RxCPanel : public ResultPanel {
    Q_OBJECT
public:
    explicit RxCPanel(QWidget* parent);
    void ShowCaptions(const RxCCaptions& captions);
    void ClearResults() override;

private:
    QLabel* n_ = nullptr;                  // Label20(12)
    SymbolCaption* critical05_ = nullptr;  // Picture5(17) with Label5(37)
    SymbolCaption* critical01_ = nullptr;  // Picture5(20) with Label5(36)
    SymbolCaption* chi_square_ = nullptr;  // Picture5(21) with Label20(13)
    QLabel* judgement_ = nullptr;          // Label5(35)
    QLabel* warning_ = nullptr;            // Label22
    std::array<QLabel*, 12> theoretical_{};
};

}  // namespace vz
