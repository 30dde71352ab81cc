#pragma once
// The t critical-value table and the look-up of its row by degrees of freedom. Used by the paired
// and the two-sample t-test and by the test of a correlation coefficient.

#include <span>
#include <string_view>

#include "core/critical_table.h"

namespace vz {

// One row of the t table: its df and the two-sided critical values at 0.05, 0.01 and 0.001, each
// written in the five characters the panels show ("12.71", "2.000", "636.6").
struct TTableRow {
    double df;
    std::string_view c05;
    std::string_view c01;
    std::string_view c001;
};

// The 50 rows, for df 1 to 40, 50, 60, 70, 80, 90, 100, 200, 500, 1000 and infinity (kInfiniteDf).
std::span<const TTableRow> TTableRows();

// The three critical values that apply to df: the row of the largest tabulated df not above df
// (df 45 takes the row of 40, df 750 that of 500, df 1.5 that of 1), df 1000 its own row and any
// larger df the infinity row (RowForDf). Below df 1 there is no row: the look-up gives what the
// printed table shows above its first row, a rule of dashes ("—————" for 0.05, nothing for the
// other levels); the t-tests check their df first and never show it. NaN gives empty texts.
TCriticalTexts LookUpTCritical(double df);

}  // namespace vz
