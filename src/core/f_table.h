#pragma once
// The F critical-value table of the one-way analysis of variance of three groups (numerator
// degrees of freedom 2) and its row look-up.

#include <optional>
#include <span>
#include <string_view>

#include "core/critical_table.h"

namespace vz {

// One row of the F table: the denominator df and the upper 5 % and 1 % points as the panels show
// them, with two decimals ("199.50", "19.00").
struct FTableRow {
    double df;
    std::string_view c05;
    std::string_view c01;
};

// The 20 rows, for denominator df 1 to 10, 12, 14, 16, 18, 20, 30, 40, 60, 120 and infinity
// (kInfiniteDf).
std::span<const FTableRow> FTableRows();

// The two critical values (0.05, 0.01) of the row that applies to the within-groups df (RowForDf):
// the row of the largest tabulated df not above it (df 11 takes the row of 10, df 119 that of 60),
// the row of 120 for df 120 and the infinity row above 120. A df below 1, or NaN, has no row.
std::optional<CriticalTexts> LookUpFCritical(double df);

}  // namespace vz
