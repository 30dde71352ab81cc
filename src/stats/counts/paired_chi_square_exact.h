#pragma once
// The exact statistics of the paired (McNemar) fourfold table that a manuscript reports beside the
// panel's chi-square: the P of the McNemar statistic the panel shows and of the other form, the
// exact binomial McNemar test, Cohen's kappa of the agreement with its 95% confidence interval,
// and the odds ratio of the discordant pairs with its exact 95% interval.
//
// The table is that of the panel: rows are after treatment (+: a, b; −: c, d), columns before
// treatment (+: a, c; −: b, d); b and c are the discordant pairs. Every P is two-sided; a figure
// that cannot be computed is NaN.

#include <cstdint>
#include <limits>
#include <string_view>

#include "stats/counts/fourfold_exact.h"

namespace vz {

struct PairedChiSquareExact {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    std::int64_t n = 0;           // pairs
    std::int64_t discordant = 0;  // b + c

    double chi_square = kNaN;  // (b − c)² / (b + c) (R: mcnemar.test(x, correct = FALSE))
    double p = kNaN;
    double corrected_chi_square = kNaN;  // (|b − c| − 1)² / (b + c) (R: mcnemar.test(x))
    double corrected_p = kNaN;
    bool shown_corrected = false;  // the panel corrects below 40 discordant pairs
    double shown_p = kNaN;         // the P of the statistic the panel shows

    // b is binomial (b + c, 1/2) when the two margins agree: min(1, 2 P(X ≤ min(b, c))), as R's
    // binom.test(b, b + c) gives it.
    double exact_p = kNaN;

    // Cohen's kappa (po − pe) / (1 − pe) with the large-sample standard error of Fleiss, Cohen and
    // Everitt (1969), the one SAS and SPSS report, and the interval kappa ± 1.96 SE.
    double kappa = kNaN;
    double kappa_se = kNaN;
    double kappa_ci_low = kNaN;
    double kappa_ci_high = kNaN;

    // b / c, the odds ratio of the paired table, with the exact interval from the Clopper–Pearson
    // interval (pL, pU) of b / (b + c): pL / (1 − pL) to pU / (1 − pU). ∞ when c is 0.
    EffectEstimate discordant_odds_ratio;

    bool verdict_contradicts = false;  // the panel's judgement against shown_p
};

// `verdict` is the panel's judgement. b + c = 0 leaves the McNemar figures and the odds ratio NaN;
// kappa needs n > 0 and chance agreement below 1. O(1).
PairedChiSquareExact ComputePairedChiSquareExact(const FourfoldCounts& cells, std::string_view verdict);

}  // namespace vz
