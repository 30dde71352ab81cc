#pragma once
// Sorting and quantiles of a sample for the figures that depend on the order of the values: the
// median and quartiles, the ranks of the rank tests, the Shapiro–Wilk test.

#include <optional>
#include <span>
#include <vector>

#include "stats/exact_figures.h"

namespace vz {

// The finite values in ascending order (NaN and infinities are left out, −0 reads as 0). Large
// samples are sorted by their bit patterns, eleven bits a pass (a million values in a few
// milliseconds), with the cancel check asked between blocks; nullopt when it cancelled.
std::optional<std::vector<double>> SortedValues(std::span<const double> values, const CancelCheck& cancelled);

// The median and the quartiles "M(Q1, Q3)". Quantiles follow R's quantile(x, type = 6), the
// definition of SPSS and Minitab from which most clinical manuscripts' figures come: the p-quantile
// lies at position h = (n + 1)p of the sorted values x(1) .. x(n), interpolated linearly between
// x(⌊h⌋) and x(⌊h⌋ + 1), and clamped to x(1) below the first and x(n) beyond the last value. The
// median is the usual one. All NaN for an empty sample.
struct Quartiles {
    double q1 = kNotComputable;
    double median = kNotComputable;
    double q3 = kNotComputable;
};

// The type-6 p-quantile (0 ≤ p ≤ 1) of sorted values.
double QuantileOfSorted(std::span<const double> sorted, double p);
Quartiles QuartilesOfSorted(std::span<const double> sorted);

// The same from unsorted values without sorting them: the few order statistics needed are found by
// selection (std::nth_element), linear on average. Empty when cancelled.
Quartiles ComputeQuartiles(std::span<const double> values, const CancelCheck& cancelled);

}  // namespace vz
