#pragma once
// The exact statistics of the two-sample comparison that a manuscript reports beside the panel's
// table verdict: Student's t with its exact P, the mean difference with its 95% CI, Welch's t',
// the variance-ratio F test, Cohen's d and Hedges' g with their 95% CIs; and from raw data the
// median and quartiles of each group, the Shapiro–Wilk test of each group, Levene's and the
// Brown–Forsythe test and the Wilcoxon rank-sum (Mann–Whitney) test. Every P is two-sided; a
// figure that cannot be computed is NaN.

#include <array>
#include <span>
#include <string_view>

#include "stats/exact_figures.h"
#include "stats/exact_inputs.h"
#include "stats/order_statistics.h"
#include "stats/rank_tests.h"
#include "stats/shapiro_wilk.h"

namespace vz {

struct TwoSampleExact {
    // From the summaries (O(1)).
    TTestFigures pooled_t;                    // Student's t on the pooled variance, df n1 + n2 − 2
    double mean_difference = kNotComputable;  // mean1 − mean2 (t and the CIs carry its sign)
    ConfidenceInterval difference_ci;         // with the pooled standard error
    TTestFigures welch_t;                     // Welch's t' with the Welch–Satterthwaite df
    ConfidenceInterval welch_difference_ci;   // with Welch's standard error and df
    FTestFigures variance_ratio;              // S1² / S2², two-sided P as R's var.test
    EffectSizeFigures cohens_d;               // (mean1 − mean2) / pooled SD
    EffectSizeFigures hedges_g;               // J·d with the exact small-sample correction J
    // The table verdict of the panel's result line says what the exact P of the pooled t does not.
    bool verdict_contradicts = false;

    // From raw data (left NaN when only summaries are given).
    bool from_raw_data = false;
    std::array<Quartiles, 2> quartiles;           // median (Q1, Q3), quantile type 6
    std::array<ShapiroWilkFigures, 2> normality;  // Shapiro–Wilk of each group (3 to 5000 values)
    FTestFigures levene;                          // ANOVA of |x − group mean|
    FTestFigures brown_forsythe;                  // ANOVA of |x − group median|
    RankSumFigures mann_whitney;

    bool cancelled = false;  // the cancel check stopped the work: every figure is empty
};

// From the two groups' summaries and the panel's result line (Label5(6), e.g. "t = 2.6833  p <
// 0.05", or empty). Sizes need not be whole. The t-test needs n1 + n2 − 2 ≥ 1 and a pooled SD
// above 0; Welch's t' and the F test need two values and a spread in each group (Welch's t' one
// of the spreads above 0); Hedges' g needs df above 1. O(1).
TwoSampleExact ComputeTwoSampleExact(const SampleSummary& first, const SampleSummary& second,
                                     std::string_view table_line);

// The same with the figures from raw data added: `first_values` and `second_values` are the
// groups' values (those of the summaries). The cost grows with the data (a few tens of
// milliseconds for a million values): run it off the interface thread with a cancel check.
TwoSampleExact ComputeTwoSampleExact(const SampleSummary& first, const SampleSummary& second,
                                     std::string_view table_line, std::span<const double> first_values,
                                     std::span<const double> second_values, const CancelCheck& cancelled);

// The same from the groups' values already sorted (SortedValues of each), for a caller that needs
// them sorted for more than these figures (the report's box plots): the sort, the dearest part,
// is then made once.
TwoSampleExact ComputeTwoSampleExactOfSorted(const SampleSummary& first, const SampleSummary& second,
                                             std::string_view table_line, std::span<const double> first_sorted,
                                             std::span<const double> second_sorted, const CancelCheck& cancelled);

}  // namespace vz
