#pragma once
// The q critical-value table of the pairwise q test (the Studentized range), held as the items of
// the hidden list List7, and its look-up by within-groups df and span.

#include <optional>
#include <span>
#include <string_view>

#include "core/critical_table.h"

namespace vz {

// The 32 items of List7, two per df in the order 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 30, 40,
// 60, 120 and 500 (which stands for infinity). The first item of a pair holds the upper 5 %
// points, the second the upper 1 % points, for a = 2 .. 10 means. Characters 1-3 hold the df as
// three digits in the first item and three blanks in the second; each value follows a tab and is
// written with two decimals, so a = 2 stands in characters 5-8 and a = 3 in characters 10-13.
std::span<const std::string_view> QTableItems();

// The two critical values (0.05, 0.01) for a span of a = 2 or 3 means and the within-groups df:
// the pair of the largest tabulated df not above dfw (dfw 11 takes the pair of 10, dfw 25 that of
// 20), the pair of 120 for dfw 120 and the infinity pair above 120. Below 5, or for another a,
// there is no value.
std::optional<CriticalTexts> LookUpQCritical(double dfw, int a);

}  // namespace vz
