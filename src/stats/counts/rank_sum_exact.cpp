/*
 * Turns per-grade counts of two groups into rank-sum and ridit statistics in one pass over the
 * grades from lowest to highest. Every case in a grade shares that grade's mean rank and ridit.
 * Mismatched lengths or a negative count return all defaults, and an empty group keeps only n1 and
 * n2. When every case falls in one grade, the tie factor is zero, so the rank-sum z and its P stay
 * NaN while the ridit results are still filled.
 */
#include "stats/counts/rank_sum_exact.h"

#include <cmath>

#include "stats/distributions.h"
#include "stats/vector_registers.h"
#include "stats/verdict_check.h"

namespace vz {

RankSumExact ComputeRankSumExact(std::span<const std::int64_t> treatment, std::span<const std::int64_t> control,
                                 std::string_view rank_sum_verdict, std::string_view ridit_verdict) {
    ClearUpperVectorRegisters();
    RankSumExact out;
    if (treatment.size() != control.size()) return out;
    for (std::size_t j = 0; j < treatment.size(); ++j) {
        // A fresh result is returned, not out, so totals summed before the negative count are
        // dropped.
        if (treatment[j] < 0 || control[j] < 0) return RankSumExact{};
        out.n1 += treatment[j];
        out.n2 += control[j];
    }
    if (out.n1 == 0 || out.n2 == 0) return out;
    const double n1 = static_cast<double>(out.n1), n2 = static_cast<double>(out.n2);
    const double total = n1 + n2;

    // Mean ranks and ridits of the grades in the pooled sample, and the groups' sums of them.
    double below = 0, rank_sum1 = 0, ridit_sum1 = 0, ridit_sum2 = 0, ties = 0;
    for (std::size_t j = 0; j < treatment.size(); ++j) {
        const double f1 = static_cast<double>(treatment[j]), f2 = static_cast<double>(control[j]);
        const double grade = f1 + f2;
        // Ties share the mean of their ranks. With 3 cases below and 4 in the grade, the ranks are
        // 4 to 7, and the mean is 3 + 5 / 2 = 5.5.
        const double rank = below + (grade + 1) / 2;
        const double ridit = (below + grade / 2) / total;
        rank_sum1 += f1 * rank;
        ridit_sum1 += f1 * ridit;
        ridit_sum2 += f2 * ridit;
        // Accumulates Σ(t³ − t) over the tie groups for the tie correction.
        ties += grade * grade * grade - grade;
        below += grade;
    }

    // Subtracting n1(n1 + 1) / 2 from the treatment rank sum leaves U. With mean ranks U is a
    // multiple of 0.5.
    out.u = rank_sum1 - n1 * (n1 + 1) / 2;
    out.probability_of_superiority = out.u / (n1 * n2);
    const double shift = out.u - n1 * n2 / 2;
    const double variance = n1 * n2 * (total + 1) / 12;
    // Equals 0 exactly when all cases share one grade, because ties then equal total³ − total.
    const double tie_factor = 1 - ties / (total * total * total - total);
    out.z_without_tie_correction = std::fabs(shift) / std::sqrt(variance);
    out.p_without_tie_correction = TwoSidedNormalP(out.z_without_tie_correction);
    if (tie_factor > 0) {
        const double sigma = std::sqrt(variance * tie_factor);
        out.z = std::fabs(shift) / sigma;
        out.p = TwoSidedNormalP(out.z);
        // The shift is a multiple of 0.5, so subtracting 0.5 never turns a nonzero shift negative.
        // A zero shift keeps z at 0.
        out.z_continuity_corrected = std::fabs(shift) == 0 ? 0 : (std::fabs(shift) - 0.5) / sigma;
        out.p_continuity_corrected = TwoSidedNormalP(out.z_continuity_corrected);
        out.rank_sum_verdict_contradicts = VerdictContradicts(rank_sum_verdict, out.p);
    }

    const double z975 = NormalQuantile(0.975);
    out.mean_ridit1 = ridit_sum1 / n1;
    out.mean_ridit2 = ridit_sum2 / n2;
    const double half1 = z975 / std::sqrt(12 * n1), half2 = z975 / std::sqrt(12 * n2);
    out.mean_ridit1_ci_low = out.mean_ridit1 - half1;
    out.mean_ridit1_ci_high = out.mean_ridit1 + half1;
    out.mean_ridit2_ci_low = out.mean_ridit2 - half2;
    out.mean_ridit2_ci_high = out.mean_ridit2 + half2;
    out.ridit_z = std::fabs(out.mean_ridit1 - out.mean_ridit2) / std::sqrt(1 / (12 * n1) + 1 / (12 * n2));
    out.ridit_p = TwoSidedNormalP(out.ridit_z);
    out.ridit_verdict_contradicts = VerdictContradicts(ridit_verdict, out.ridit_p);
    return out;
}

}  // namespace vz
