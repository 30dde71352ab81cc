#pragma once
// The F critical-value table of the one-way analysis of variance of three groups (numerator
// degrees of freedom 2), held as the items of the hidden list List6, and its row look-up.

#include <optional>
#include <span>
#include <string_view>

#include "core/critical_table.h"

namespace vz {

// The 20 items of List6, one per denominator df: 1 to 10, 12, 14, 16, 18, 20, 30, 40, 60, 120 and
// infinity. Characters 1-3 hold the df as three digits ("000" for infinity), character 4 "@",
// characters 5-9 the upper 5 % point, character 10 "@", characters 11-16 the upper 1 % point;
// items 1 to 18 end in two tab characters.
std::span<const std::string_view> FTableItems();

// The two critical values (0.05, 0.01) of the row that applies to the within-groups df: the row
// of the largest tabulated df not above it (df 11 takes the row of 10, df 119 that of 60), the
// row of 120 for df 120 and the infinity row above 120. A df below 1 has no row.
std::optional<CriticalTexts> LookUpFCritical(double df);

}  // namespace vz
