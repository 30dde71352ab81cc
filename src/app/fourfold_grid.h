#pragma once
// Picture8: the four cells of a fourfold table (Text11(0)..Text11(3)) with their row, column and
// grand totals (Label18(0)..Label18(4)). The fourfold and the paired chi-square test share it;
// its headings name groups and outcome for the first, after and before treatment for the second.

#include <array>

#include "app/count_grid.h"
#include "stats/counts/fourfold_chi_square.h"

namespace vz {

class FourfoldGrid : public CountGrid {
    Q_OBJECT
public:
    explicit FourfoldGrid(QWidget* parent);

    std::array<std::string, 4> texts() const { return BoxTexts<4>(); }
    void ShowTotals(const FourfoldTotals& totals);
    void ClearTotals();
    // The headings of the paired test (before/after) or of the fourfold test (groups/outcome).
    void SetHeadings(bool paired);

private:
    std::array<QLabel*, 5> label18_{};  // indexed as Label18(0)..Label18(4)
    std::array<QLabel*, 5> label17_{};  // Label17(0), (1), (3), (4): the changing headings
    QLabel* label16_ = nullptr;
};

}  // namespace vz
