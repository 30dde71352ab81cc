#pragma once
// Picture7: the 3 x 4 grid of an R x C table (Text111(0)..Text111(11), box k in row k / 4 and
// column k % 4) with its row, column and grand totals.

#include <array>

#include "app/count_grid.h"
#include "stats/counts/rxc_chi_square.h"

namespace vz {

class RxCGrid : public CountGrid {
    Q_OBJECT
public:
    explicit RxCGrid(QWidget* parent);

    std::array<std::string, 12> texts() const { return BoxTexts<12>(); }
    void ShowTotals(const RxCCaptions& captions);

private:
    std::array<QLabel*, 4> column_totals_{};  // Label18(5)..Label18(8)
    std::array<QLabel*, 3> row_totals_{};     // Label18(9), Label18(10), Label18(12)
    QLabel* grand_total_ = nullptr;           // Label18(20)
};

}  // namespace vz
