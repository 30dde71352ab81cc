#pragma once
// Tests of equal variances: the variance-ratio F test of two samples from their summaries, and
// Levene's test and the Brown–Forsythe test of two or more samples from their values.

#include <span>

#include "stats/exact_figures.h"
#include "stats/exact_inputs.h"

namespace vz {

// F = S1² / S2² with n1 − 1 and n2 − 1 degrees of freedom and the two-sided P of R's var.test:
// twice the smaller tail. NaN when a group has fewer than two values or no spread.
FTestFigures VarianceRatioTest(const SampleSummary& first, const SampleSummary& second);

// Where the absolute deviations are measured from: the group mean (Levene's test) or the group
// median (the Brown–Forsythe test, robust to skewed data; car::leveneTest's default).
enum class SpreadCentre { kMean, kMedian };

// The one-way analysis of variance of |x − centre of x's group|, with k − 1 and N − k degrees of
// freedom, as R's anova(lm(abs(x - ave(x, g, FUN = mean or median)) ~ g)). Each group is sorted
// ascending (for its median) and holds at least one value; N − k must be at least 1. NaN when the
// deviations do not vary within any group (all values equal, or two values in each group), and
// when cancelled.
FTestFigures LeveneOfSorted(std::span<const std::span<const double>> sorted_groups, SpreadCentre centre,
                            const CancelCheck& cancelled);

}  // namespace vz
