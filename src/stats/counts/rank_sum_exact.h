#pragma once
// The exact statistics of two groups graded on an ordered scale that a manuscript reports beside
// the panel's rank-sum and Ridit z: the P values of those z, the rank-sum z in its other forms, the
// mean ridits of the groups with their 95% confidence intervals, and the probability of
// superiority.
//
// Every P is two-sided; a figure that cannot be computed is NaN.

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace vz {

struct RankSumExact {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    std::int64_t n1 = 0;  // treatment group
    std::int64_t n2 = 0;  // control group

    // The Mann–Whitney U of the treatment group: the pairs (treatment, control) in which the
    // treatment case has the higher grade, ties counting one half. R's wilcox.test(x, y) calls it W.
    double u = kNaN;
    // The panel's z: |U − n1 n2 / 2| / σ with the tie-corrected σ, no continuity correction (R:
    // wilcox.test(x, y, exact = FALSE, correct = FALSE)), and its P.
    double z = kNaN;
    double p = kNaN;
    // The same without the tie correction (σ² = n1 n2 (N + 1) / 12).
    double z_without_tie_correction = kNaN;
    double p_without_tie_correction = kNaN;
    // Tie-corrected with the continuity correction of one half, as R's wilcox.test(x, y, exact =
    // FALSE) reports it by default.
    double z_continuity_corrected = kNaN;
    double p_continuity_corrected = kNaN;

    // Ridit analysis with both groups pooled as the reference: the panel's z, |R̄1 − R̄2| /
    // √(1/(12 n1) + 1/(12 n2)), and its P; each group's mean ridit with the interval
    // R̄ ± 1.96 / √(12 n).
    double ridit_z = kNaN;
    double ridit_p = kNaN;
    double mean_ridit1 = kNaN;
    double mean_ridit1_ci_low = kNaN;
    double mean_ridit1_ci_high = kNaN;
    double mean_ridit2 = kNaN;
    double mean_ridit2_ci_low = kNaN;
    double mean_ridit2_ci_high = kNaN;

    // The probability that a random treatment case has a higher grade than a random control case,
    // ties counting one half: U / (n1 n2), the common-language effect size.
    double probability_of_superiority = kNaN;

    bool rank_sum_verdict_contradicts = false;  // the panel's rank-sum judgement against p
    bool ridit_verdict_contradicts = false;     // the panel's Ridit judgement against ridit_p
};

// treatment[j] and control[j] are the counts in grade j (lowest first; the spans have the same
// length). An empty group leaves everything NaN but n1 and n2; with every case in one grade the
// rank-sum z is NaN (no ranking), while the ridits (all 0.5) and their z of 0 stand.
RankSumExact ComputeRankSumExact(std::span<const std::int64_t> treatment, std::span<const std::int64_t> control,
                                 std::string_view rank_sum_verdict, std::string_view ridit_verdict);

}  // namespace vz
