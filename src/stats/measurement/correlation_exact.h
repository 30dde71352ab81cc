#pragma once
// The exact statistics of the correlation and regression panel that a manuscript reports: the P of
// Pearson's r from its t (no table look-up, no rounding of r), the confidence interval of r, the
// least-squares line with the standard errors, t tests and confidence intervals of its slope and
// intercept, the residual SD and the confidence and prediction bands; and Spearman's rank
// correlation with its P, from the pairs themselves.
//
// Every P is two-sided; a figure that cannot be computed is NaN.

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "core/exact_sums.h"
#include "entry/sample_list.h"
#include "stats/exact_figures.h"

namespace vz {

// An estimate with its standard error, its t against zero (n − 2 df), the two-sided P of that t and
// its 95% confidence interval.
struct RegressionCoefficient {
    double estimate = std::numeric_limits<double>::quiet_NaN();
    double se = std::numeric_limits<double>::quiet_NaN();
    double t = std::numeric_limits<double>::quiet_NaN();
    double p = std::numeric_limits<double>::quiet_NaN();
    double ci_low = std::numeric_limits<double>::quiet_NaN();
    double ci_high = std::numeric_limits<double>::quiet_NaN();
};

struct CorrelationExact {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    std::int64_t n = 0;      // complete pairs
    double df = kNaN;        // n − 2
    double r = kNaN;         // Pearson's r, unrounded
    double t = kNaN;         // r √(df / (1 − r²)); ±∞ for |r| = 1
    double p = kNaN;         // two-sided P of t with df degrees of freedom
    double r_ci_low = kNaN;  // 95% interval of r from Fisher's z: tanh(atanh r ± 1.96 / √(n − 3)), n ≥ 4
    double r_ci_high = kNaN;
    double r_squared = kNaN;
    RegressionCoefficient slope;      // b of Y = a + bX
    RegressionCoefficient intercept;  // a
    double residual_sd = kNaN;        // √(Σ residual² / (n − 2))
    // What the bands need besides the line: the means, Σ(x − x̄)² and the 0.975 quantile of t.
    double mean_x = kNaN;
    double mean_y = kNaN;
    double lxx = kNaN;
    double t_quantile = kNaN;
    bool verdict_contradicts = false;  // the panel's judgement against p
};

// From the sums the panel keeps (each product x·y rounded to four decimals, as the panel forms
// Σxy; with values of at most two decimals on either side the sums are exact), in O(1). Fewer than
// three pairs or every X equal leave everything NaN but n; every Y equal leaves r, its t, P and CI
// and R² NaN (the line is horizontal). `verdict` is the panel's judgement ("p > 0.05").
CorrelationExact ComputeCorrelationExact(const CoMomentSums& pairs, std::string_view verdict);

// The fitted line at x with the 95% confidence band of the mean of Y and the 95% prediction band
// of a single Y there: fit ± t·s·√(1/n + (x − x̄)²/lxx) and fit ± t·s·√(1 + 1/n + (x − x̄)²/lxx).
struct RegressionBand {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    double fit = kNaN;
    double mean_low = kNaN;
    double mean_high = kNaN;
    double prediction_low = kNaN;
    double prediction_high = kNaN;
};
RegressionBand RegressionBandAt(const CorrelationExact& fit, double x);

// How the P of Spearman's rho was found, as R's cor.test(method = "spearman") finds it.
enum class SpearmanPMethod {
    kNone,               // no P (fewer than three pairs, a constant variable, cancelled)
    kExactPermutations,  // no ties, n ≤ 9: the permutation distribution of S counted in full
    kEdgeworth,          // no ties, 10 ≤ n ≤ 1290: the Edgeworth series of algorithm AS 89
    kTDistribution,      // ties or n > 1290: t = rho √((n − 2) / (1 − rho²)) with n − 2 df
};

struct SpearmanExact {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::int64_t n = 0;
    double rho = kNaN;  // Pearson's r of the average ranks
    double s = kNaN;    // S = (n³ − n)(1 − rho) / 6, which is Σd² without ties
    double p = kNaN;    // two-sided
    SpearmanPMethod method = SpearmanPMethod::kNone;
    bool ties = false;
    bool cancelled = false;
};

// Spearman's rank correlation of the complete pairs (x[k], y[k]), values in ten-thousandths.
// O(n) ranking by radix sort; `cancelled` (may be empty) is consulted every few thousand pairs, and
// a cancelled run returns with `cancelled` set and everything else empty. Spans of different
// lengths give the empty result.
SpearmanExact ComputeSpearman(std::span<const std::int64_t> x, std::span<const std::int64_t> y,
                              const CancelCheck& cancelled = {});

// The complete pairs of the two-group grid (both rows holding a number), in row order: the copy a
// worker thread ranks while the lists go on changing.
struct CompletePairs {
    std::vector<std::int64_t> x;
    std::vector<std::int64_t> y;
};
CompletePairs CollectCompletePairs(const PairedSampleLists& lists);
// The same from the two lists' copied values (SampleList::CopyValues), for the worker thread.
CompletePairs CollectCompletePairs(const ValueColumn& first, const ValueColumn& second);

}  // namespace vz
