#pragma once
// The Shapiro–Wilk test of normality by Royston's algorithm AS R94 (1995), the algorithm of R's
// shapiro.test: the coefficients from Royston's polynomial approximations to the expected normal
// order statistics, W as the squared correlation between them and the sorted sample, and P from
// Royston's normalizing transformations of W (exact for three values).
//
// Like R, the test is made for 3 to 5000 values only: the approximations of AS R94 were fitted in
// that range, and beyond it the test rejects normality for departures of no practical weight.

#include <span>

#include "stats/exact_figures.h"

namespace vz {

inline constexpr std::size_t kShapiroWilkMinimum = 3;
inline constexpr std::size_t kShapiroWilkMaximum = 5000;

struct ShapiroWilkFigures {
    double w = kNotComputable;
    double p = kNotComputable;
};

// `sorted` holds the sample in ascending order. NaN below 3 or above 5000 values and when every
// value is the same.
ShapiroWilkFigures ShapiroWilkOfSorted(std::span<const double> sorted);

}  // namespace vz
