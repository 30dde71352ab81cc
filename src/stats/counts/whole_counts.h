#pragma once
// The counts typed into the count-data grids as whole numbers, for the exact statistics. The grids
// accept fractions and negative numbers, which the panels' formulas take as typed; an exact test
// needs counts of cases, so such a table has no exact statistics.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/fixed4.h"

namespace vz {

// The largest count taken: sums and products of a few counts stay far inside 64 and 128 bits.
inline constexpr std::int64_t kLargestWholeCount = 1'000'000'000'000'000;  // 10^15

// The value as a count: nullopt for NaN, a negative or fractional value, or one above the largest.
std::optional<std::int64_t> WholeCount(double value);
std::optional<std::int64_t> WholeCount(Fixed4 value);
// Every value as a count, or nullopt when one of them is not.
std::optional<std::vector<std::int64_t>> WholeCounts(std::span<const double> values);

}  // namespace vz
