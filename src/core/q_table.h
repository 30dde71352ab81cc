#pragma once
// The q critical-value table of the pairwise q test (the Studentized range) and its look-up by
// within-groups df and span.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/critical_table.h"

namespace vz {

// One row of the q table: the within-groups df and, for a span of a = 2, 3, ..., 10 means (index
// a − 2), the upper 5 % and 1 % points with two decimals.
struct QTableRow {
    double df;
    std::array<std::string_view, 9> q05;
    std::array<std::string_view, 9> q01;
};

// The 16 rows, for df 5 to 10, 12, 14, 16, 18, 20, 30, 40, 60, 120 and infinity (kInfiniteDf).
std::span<const QTableRow> QTableRows();

// The two critical values (0.05, 0.01) for a span of a = 2 or 3 means and the within-groups df
// (RowForDf): the row of the largest tabulated df not above dfw (dfw 11 takes the row of 10,
// dfw 25 that of 20), the row of 120 for dfw 120 and the infinity row above 120. Below 5, or NaN,
// there is no value; nor for a span other than 2 or 3, which three means never have.
std::optional<CriticalTexts> LookUpQCritical(double dfw, int a);

}  // namespace vz
