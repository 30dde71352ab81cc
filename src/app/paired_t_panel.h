#pragma once
// Panel Picture4(1) of the paired t-test: number of pairs, mean and SD of the differences, the
// three critical values of t and the result line.

#include <array>

#include "app/result_panel.h"
#include "stats/measurement/paired_t.h"

class QLabel;

namespace vz {

class SymbolCaption;

class PairedTPanel : public ResultPanel {
    Q_OBJECT
public:
    explicit PairedTPanel(QWidget* parent);

    void ShowCaptions(const PairedTCaptions& captions);
    void ClearResults() override { ShowCaptions({}); }

private:
    QLabel* n_ = nullptr;                       // Label13(5)
    QLabel* mean_difference_ = nullptr;         // Label13(4)
    QLabel* sd_ = nullptr;                      // Label13(3)
    std::array<SymbolCaption*, 3> critical_{};  // Picture5(5), (4), (3): 0.05, 0.01, 0.001
    QLabel* result_ = nullptr;                  // Label5(7)
};

}  // namespace vz
