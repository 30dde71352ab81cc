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
    void ShowTotals(const FourfoldTotalCaptions& captions);
    void ClearTotals();
    // The headings of the paired test (before/after) or of the fourfold test (groups/outcome).
    void SetHeadings(bool paired);

private:
    std::array<QLabel*, 5> totals_{};    // Label18(0)..Label18(4), indexed as named
    std::array<QLabel*, 5> headings_{};  // Label17(0), (1), (3), (4): the headings that change
    QLabel* title_ = nullptr;            // Label16(0)
};

}  // namespace vz
