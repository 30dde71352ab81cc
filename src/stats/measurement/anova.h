#pragma once
// One-way analysis of variance of three groups from their summaries (mean, standard deviation and
// size of each group, the nine boxes of the summary grid Text41), and the pairwise q and LSD-t
// comparisons that follow it. Every function takes the box texts and returns the texts of the
// captions it fills.

#include <array>
#include <optional>
#include <string>

#include "core/critical_table.h"
#include "entry/group_summary.h"
#include "entry/sample_list.h"

namespace vz {

// The nine summary boxes in box order: mean, SD and size of group 1, then of groups 2 and 3.
using AnovaSummaryTexts = std::array<std::string, 9>;

// The summary of one raw-data group (List3, List4 or List5) for its three summary boxes. Rows
// that are empty or not a number are skipped; the sums are exact.
GroupSummaryTexts ComputeAnovaGroupStats(const SampleList& list);

// What a complete F computation keeps for the pairwise comparisons.
struct AnovaResult {
    double f = 0;          // unrounded
    double within_df = 0;  // N − 3
    double within_ss = 0;  // Σ (Ng − 1) Sg²
    bool operator==(const AnovaResult&) const = default;
};

// The F test's captions in panel Picture4(2), with the result the pairwise tests go on from.
struct AnovaFCaptions {
    // Empty when the grid is incomplete: a mean box without a number, an SD or size that reads as
    // 0, N − 3 below 1, or data whose sums of squares leave the range of a double. The F line and
    // the three comparison lines are then blanked; the critical values and the kept AnovaResult
    // stay as they are.
    std::optional<AnovaResult> result;
    CriticalTexts critical;  // Label5(29) (0.05) and Label5(28) (0.01)
    std::string f_line;      // Label5(26): "F = 5.0000  p < 0.05"
};

// The F test with 2 and N − 3 degrees of freedom. The sums of squares come from the summaries in
// their stable forms, SS_between = Σ Ng (Xg − X̄)² and SS_within = Σ (Ng − 1) Sg², so means near
// 1,000,000 with SDs of 0.1 give the same F as the same data shifted to 0. The judgement compares
// the unrounded F with the critical values as the table prints them.
AnovaFCaptions ComputeAnovaF(const AnovaSummaryTexts& boxes);

// The comparison lines of the q or the LSD-t test.
struct PairwiseCaptions {
    // The grid failed the completeness check of the F test: the F line is blanked as well.
    bool blank_f_line = false;
    // Label10 (groups 1 and 2), Label11 (1 and 3), Label12 (2 and 3). Empty when the grid is
    // incomplete or the within-groups df is below 5.
    std::array<std::string, 3> lines;
};

// The span of each pair (1, 2), (1, 3), (2, 3) in the ranking of the three means: 2 when the pair
// holds the middle mean (neighbours), 3 for the smallest against the largest. Means are ranked in
// numeric order as rounded to four decimals, so equal four-decimal means tie and every pair holds
// a mean equal to the middle one (all spans 2).
std::array<int, 3> PairSpans(const std::array<double, 3>& means);

// The q test (Student–Newman–Keuls): q = |XA − XB| / √(MSw / 2 · (1/NA + 1/NB)), shown with four
// decimals and judged as shown against the q table for the pair's span and the within-groups df.
// `anova` is the result of the last complete F computation of the same boxes.
PairwiseCaptions ComputePairwiseQ(const AnovaSummaryTexts& boxes, const std::optional<AnovaResult>& anova);

// The LSD-t test: t = |XA − XB| / √(MSw · (1/NA + 1/NB)), shown with four decimals, and the
// two-tailed probability of t as shown under Student's t with the within-groups df (whole part).
PairwiseCaptions ComputePairwiseLsdT(const AnovaSummaryTexts& boxes, const std::optional<AnovaResult>& anova);

}  // namespace vz
