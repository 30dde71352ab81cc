#pragma once
// The exact statistics of a fourfold table that a manuscript reports beside the panel's
// chi-square: the P values of the plain and of the continuity-corrected chi-square, Fisher's exact
// test, the odds ratio, the relative risk and the risk difference with their 95% confidence
// intervals, and the expected counts.
//
// The table is that of the panel: rows are the experimental group (a, b) and the control group
// (c, d), columns the positive (a, c) and the negative (b, d) result. Every P is two-sided; a figure
// that cannot be computed is NaN.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "stats/counts/fourfold_chi_square.h"

namespace vz {

struct FourfoldCounts {
    std::int64_t a = 0, b = 0, c = 0, d = 0;
};

// The panel's cells as counts: nullopt when one is negative or not whole (the table has no exact
// statistics then).
std::optional<FourfoldCounts> WholeFourfoldCounts(const FourfoldCells& cells);

// A ratio or difference with its 95% confidence interval.
struct EffectEstimate {
    double estimate = std::numeric_limits<double>::quiet_NaN();
    double ci_low = std::numeric_limits<double>::quiet_NaN();
    double ci_high = std::numeric_limits<double>::quiet_NaN();
};

struct FourfoldExact {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    std::int64_t n = 0;
    std::array<double, 4> expected{kNaN, kNaN, kNaN, kNaN};  // of a, b, c, d: row total × column total / n
    double smallest_expected = kNaN;

    double chi_square = kNaN;            // n (ad − bc)² / ((a + b)(c + d)(a + c)(b + d))
    double p = kNaN;                     // its P with 1 df (R: chisq.test(x, correct = FALSE))
    double corrected_chi_square = kNaN;  // with the bracket |ad − bc| − n/2 kept at zero or above
    double corrected_p = kNaN;           // (R: chisq.test(x), Yates's correction)
    bool shown_corrected = false;        // the panel shows the corrected statistic
    double shown_p = kNaN;               // the P of the statistic the panel shows

    // Fisher's exact test: the probability, given the margins, of the tables no more probable than
    // the observed one (within a relative 10⁻⁷, as R's fisher.test counts ties).
    double fisher_p = kNaN;

    // Odds ratio ad / (bc) and relative risk (a / (a + b)) / (c / (c + d)), with the log (Woolf)
    // intervals exp(log ± 1.96 SE). When a cell is 0, 0.5 is added to every cell for both (Haldane).
    EffectEstimate odds_ratio;
    EffectEstimate relative_risk;
    bool haldane = false;
    // Risk difference a / (a + b) − c / (c + d) with the Wald interval.
    EffectEstimate risk_difference;

    bool verdict_contradicts = false;  // the panel's judgement against shown_p
};

// `shown_corrected` is the panel's choice of formula (FourfoldCaptions::corrected), `verdict` its
// judgement ("p < 0.05"; the warning text is no verdict). A zero row or column total leaves
// everything but n and the expected counts NaN; n = 0 leaves everything NaN. No sum over tables:
// Fisher's two tails are found by bisection and taken from the hypergeometric distribution function.
FourfoldExact ComputeFourfoldExact(const FourfoldCounts& cells, bool shown_corrected, std::string_view verdict);

// Fisher's exact two-sided P of the 2 x 2 table, as R's fisher.test gives it.
double FisherExactTwoByTwo(const FourfoldCounts& cells);

}  // namespace vz
