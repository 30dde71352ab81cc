#pragma once
// The exact statistics of the one-way analysis of variance of three groups beside the panel's
// table verdicts: the exact P of F, eta-squared and omega-squared, Welch's ANOVA, and for each pair
// of groups the exact P of the panel's q test, Tukey's HSD (adjusted P and simultaneous 95% CI) and
// the Bonferroni-adjusted LSD-t; from raw data the median and quartiles and the Shapiro–Wilk test
// of each group, Levene's and the Brown–Forsythe test and the Kruskal–Wallis test. Every P is
// two-sided (F-type tests: the upper tail); a figure that cannot be computed is NaN.

#include <array>
#include <span>
#include <string_view>

#include "stats/exact_figures.h"
#include "stats/exact_inputs.h"
#include "stats/order_statistics.h"
#include "stats/rank_tests.h"
#include "stats/shapiro_wilk.h"

namespace vz {

inline constexpr std::size_t kAnovaGroups = 3;

// One pair of groups, in the order of the panel's comparison lines: (1, 2), (1, 3), (2, 3).
struct AnovaPairExact {
    int first = 0;  // 0-based group indices
    int second = 0;
    double mean_difference = kNotComputable;  // mean of `first` − mean of `second`

    // The q test of the panel (Student–Newman–Keuls): q = |difference| / √(MSw/2 · (1/nA + 1/nB))
    // and its P under the studentized range of `span` means with the within-groups df, the span
    // being the number of means the pair covers in the ranking (2 for neighbours, 3 for the smallest
    // against the largest; a pair holding a mean equal to the middle one counts as neighbours).
    double q = kNotComputable;
    int span = 0;
    double q_p = kNotComputable;
    bool verdict_contradicts = false;  // the panel's line for this pair says what q_p does not

    // Tukey's HSD: the same q under the range of all three means, as R's TukeyHSD.
    double tukey_p = kNotComputable;
    ConfidenceInterval tukey_ci;  // simultaneous 95% CI of the difference

    // LSD-t: difference / √(MSw · (1/nA + 1/nB)) with its exact P (real df, unrounded t) and that
    // P times the three comparisons (at most 1), as R's pairwise.t.test(p.adjust = "bonferroni").
    double lsd_t = kNotComputable;
    double lsd_p = kNotComputable;
    double bonferroni_p = kNotComputable;
};

struct AnovaExact {
    // From the summaries (O(1)).
    FTestFigures f;  // df 2 and N − 3
    double between_ss = kNotComputable;
    double within_ss = kNotComputable;
    double eta_squared = kNotComputable;    // SSb / SSt
    double omega_squared = kNotComputable;  // (SSb − 2·MSw) / (SSt + MSw); below 0 when F < 1
    FTestFigures welch;                     // Welch's ANOVA, as R's oneway.test(var.equal = FALSE)
    bool verdict_contradicts = false;       // the panel's F line says what the exact P of F does not
    std::array<AnovaPairExact, kAnovaGroups> pairs;

    // From raw data (left NaN when only summaries are given).
    bool from_raw_data = false;
    std::array<Quartiles, kAnovaGroups> quartiles;           // median (Q1, Q3), quantile type 6
    std::array<ShapiroWilkFigures, kAnovaGroups> normality;  // Shapiro–Wilk of each group (3 to 5000)
    FTestFigures levene;                                     // ANOVA of |x − group mean|
    FTestFigures brown_forsythe;                             // ANOVA of |x − group median|
    KruskalWallisFigures kruskal_wallis;

    bool cancelled = false;  // the cancel check stopped the work: every figure is empty
};

// The panel's result lines whose table verdicts are checked: the F line (Label5(26)) and the three
// comparison lines (Label10, Label11, Label12) when they hold the q test; LSD-t lines and empty
// lines are checked against nothing.
struct AnovaTableLines {
    std::string_view f_line;
    std::array<std::string_view, kAnovaGroups> pair_lines;
};

// From the three groups' summaries. Every group needs a value, N − 3 must be at least 1 and the
// within-groups sum of squares above 0; Welch's ANOVA needs two values and a spread in every group;
// the studentized-range P need a within-groups df of at least 2. O(1).
AnovaExact ComputeAnovaExact(const std::array<SampleSummary, kAnovaGroups>& groups, const AnovaTableLines& lines);

// The same with the figures from raw data added (the groups' values, those of the summaries). The
// cost grows with the data: run it off the interface thread with a cancel check.
AnovaExact ComputeAnovaExact(const std::array<SampleSummary, kAnovaGroups>& groups, const AnovaTableLines& lines,
                             const std::array<std::span<const double>, kAnovaGroups>& values,
                             const CancelCheck& cancelled);

// The same from the groups' values already sorted (SortedValues of each), for a caller that needs
// them sorted for more than these figures (the report's box plots): the sort is then made once.
AnovaExact ComputeAnovaExactOfSorted(const std::array<SampleSummary, kAnovaGroups>& groups,
                                     const AnovaTableLines& lines,
                                     const std::array<std::span<const double>, kAnovaGroups>& sorted,
                                     const CancelCheck& cancelled);

}  // namespace vz
