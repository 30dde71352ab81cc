#pragma once
// Picture9: two groups by up to four ordered grades (Text12(0)..Text12(3) the treatment group,
// Text12(4)..Text12(7) the control group) with the group, grade and grand totals.

#include <array>

#include "app/count_grid.h"
#include "stats/counts/rank_sum_ridit.h"

namespace vz {

class GradedGrid : public CountGrid {
    Q_OBJECT
public:
    explicit GradedGrid(QWidget* parent);

    std::array<std::string, 8> texts() const { return BoxTexts<8>(); }
    void ShowTotals(const RankSumRiditCaptions& captions);

private:
    QLabel* treatment_total_ = nullptr;      // Label18(13)
    QLabel* control_total_ = nullptr;        // Label18(11)
    std::array<QLabel*, 4> grade_totals_{};  // Label18(14)..Label18(17)
    QLabel* grand_total_ = nullptr;          // Label18(18)
};

}  // namespace vz
