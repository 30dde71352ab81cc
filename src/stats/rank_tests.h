#pragma once
// The rank tests of measurement data, as R's wilcox.test and kruskal.test compute them: the
// Wilcoxon rank-sum (Mann–Whitney) test of two samples, the Wilcoxon signed-rank test of paired
// differences and the Kruskal–Wallis test of several samples. Every P is two-sided.
//
// Exact or normal: the P of the two Wilcoxon tests comes from the exact null distribution when
// every sample is below 50 values and there are no ties (and, for the signed-rank test, no zero
// differences), as R decides by default. Otherwise it comes from the normal approximation with
// the tie correction in the variance and a continuity correction of ½ towards the mean, as R's
// wilcox.test(correct = TRUE). The exact distributions of libRmath need memory growing with the
// sample sizes, so they are never used beyond that bound.
//
// The functions take each sample sorted in ascending order (SortedValues) and merge them to
// rank them, tied values sharing their mean rank; the cancel check is asked every few thousand
// values, and a cancelled test returns an empty result.

#include <span>

#include "stats/exact_figures.h"

namespace vz {

struct RankSumFigures {
    // R's W: the rank sum of the first sample less n1(n1 + 1)/2, i.e. the number of pairs in which
    // the first sample's value is the larger (ties counting ½): the Mann–Whitney U of the first.
    double w = kNotComputable;
    // (W − n1·n2/2 ∓ ½) / σ with the tie-corrected σ, the statistic of the normal approximation
    // (given also when P is exact).
    double z = kNotComputable;
    double p = kNotComputable;
    bool exact = false;  // P from the exact distribution of W
};

// Both samples need at least one value; with every value tied z and P are NaN.
RankSumFigures MannWhitneyOfSorted(std::span<const double> first, std::span<const double> second,
                                   const CancelCheck& cancelled);

struct SignedRankFigures {
    double v = kNotComputable;  // R's V: the sum of the ranks of |d| over the positive differences
    double z = kNotComputable;  // (V − n(n + 1)/4 ∓ ½) / σ, tie-corrected, over the non-zero differences
    double p = kNotComputable;
    bool exact = false;
    double nonzero = 0;  // n: the differences that take part
    double zeros = 0;    // differences of 0, dropped before ranking as R drops them
};

// Differences of 0 are dropped; with none left, or every |d| tied, z and P are NaN.
SignedRankFigures SignedRankOfSorted(std::span<const double> sorted_differences, const CancelCheck& cancelled);

struct KruskalWallisFigures {
    double h = kNotComputable;  // the tie-corrected statistic, chi-square with k − 1 df
    double df = kNotComputable;
    double p = kNotComputable;
};

// Every group needs a value (at least two groups); with every value tied H and P are NaN.
KruskalWallisFigures KruskalWallisOfSorted(std::span<const std::span<const double>> groups,
                                           const CancelCheck& cancelled);

}  // namespace vz
