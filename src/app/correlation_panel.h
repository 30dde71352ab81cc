#pragma once
// Panel Picture4(6) of linear correlation and regression: n, r, its t, the three critical values,
// the judgement and the regression equation. The hidden Label7 and Label8 hold the signed slope
// and the intercept from which the equation is composed.

#include <array>

#include "app/result_panel.h"
#include "stats/measurement/correlation.h"

class QLabel;

namespace vz {

class CorrelationPanel : public ResultPanel {
    Q_OBJECT
public:
    explicit CorrelationPanel(QWidget* parent);

    void ShowCaptions(const CorrelationCaptions& captions);
    void ClearResults() override { ShowCaptions({}); }

private:
    QLabel* n_ = nullptr;                // Label13(6)
    QLabel* r_ = nullptr;                // Label13(7)
    QLabel* t_ = nullptr;                // Label13(12)
    std::array<QLabel*, 3> critical_{};  // Label5(13), (14), (15): 0.05, 0.01, 0.001
    QLabel* judgement_ = nullptr;        // Label5(16)
    QLabel* equation_ = nullptr;         // Label5(17)
    QLabel* slope_ = nullptr;            // Label7
    QLabel* intercept_ = nullptr;        // Label8
};

}  // namespace vz
