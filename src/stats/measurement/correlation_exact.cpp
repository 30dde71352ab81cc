#include "stats/measurement/correlation_exact.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "core/fixed4.h"
#include "stats/distributions.h"
#include "stats/ranks.h"
#include "stats/vector_registers.h"
#include "stats/verdict_check.h"

namespace vz {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The estimate's t, P and 95% interval from its standard error. A standard error of 0 (a perfect
// fit) gives t = ±∞ and P = 0 for an estimate other than 0, and no t for an estimate of 0.
RegressionCoefficient Coefficient(double estimate, double se, double df, double t_quantile) {
    RegressionCoefficient c;
    c.estimate = estimate;
    c.se = se;
    c.t = estimate / se;
    c.p = TwoSidedTP(c.t, df);
    c.ci_low = estimate - t_quantile * se;
    c.ci_high = estimate + t_quantile * se;
    return c;
}

}  // namespace

CorrelationExact ComputeCorrelationExact(const CoMomentSums& pairs, std::string_view verdict) {
    ClearUpperVectorRegisters();
    CorrelationExact out;
    out.n = pairs.count();
    if (out.n < 3) return out;
    const double n = static_cast<double>(out.n);
    const double lxx = pairs.x().CorrectedSumOfSquares().value_or(0);
    const double lyy = pairs.y().CorrectedSumOfSquares().value_or(0);
    const double lxy = pairs.CorrectedSumOfProducts().value_or(0);
    if (!(lxx > 0)) return out;  // every X equal: no line, no r

    out.df = n - 2;
    out.mean_x = pairs.x().Mean();
    out.mean_y = pairs.y().Mean();
    out.lxx = lxx;
    out.t_quantile = TQuantile(0.975, out.df);

    if (lyy > 0) {
        out.r = std::clamp(lxy / std::sqrt(lxx * lyy), -1.0, 1.0);
        out.r_squared = out.r * out.r;
        out.t =
            std::fabs(out.r) == 1 ? std::copysign(INFINITY, out.r) : out.r * std::sqrt(out.df / (1 - out.r * out.r));
        out.p = TwoSidedTP(out.t, out.df);
        if (out.n > 3) {
            const double z = std::atanh(out.r);
            const double half = NormalQuantile(0.975) / std::sqrt(n - 3);
            out.r_ci_low = std::tanh(z - half);
            out.r_ci_high = std::tanh(z + half);
        }
        out.verdict_contradicts = VerdictContradicts(verdict, out.p);
    }

    const double b = lxy / lxx;
    const double residual_ss = std::max(0.0, lyy - b * lxy);
    out.residual_sd = std::sqrt(residual_ss / out.df);
    out.slope = Coefficient(b, out.residual_sd / std::sqrt(lxx), out.df, out.t_quantile);
    out.intercept =
        Coefficient(out.mean_y - b * out.mean_x, out.residual_sd * std::sqrt(1 / n + out.mean_x * out.mean_x / lxx),
                    out.df, out.t_quantile);
    return out;
}

RegressionBand RegressionBandAt(const CorrelationExact& fit, double x) {
    RegressionBand band;
    if (std::isnan(fit.slope.estimate) || std::isnan(x)) return band;
    const double n = static_cast<double>(fit.n);
    const double dx = x - fit.mean_x;
    band.fit = fit.mean_y + fit.slope.estimate * dx;
    const double leverage = 1 / n + dx * dx / fit.lxx;
    const double mean_half = fit.t_quantile * fit.residual_sd * std::sqrt(leverage);
    const double prediction_half = fit.t_quantile * fit.residual_sd * std::sqrt(1 + leverage);
    band.mean_low = band.fit - mean_half;
    band.mean_high = band.fit + mean_half;
    band.prediction_low = band.fit - prediction_half;
    band.prediction_high = band.fit + prediction_half;
    return band;
}

namespace {

// Algorithm AS 89 (Best and Roberts, 1975) as R's cor.test uses it: P(S ≥ is), or P(S < is) with
// `lower`, for S = Σd² of n untied pairs. Up to nine pairs the n! permutations are counted; from
// ten on the Edgeworth series approximates the tail.
double SpearmanTail(int n, double is, bool lower) {
    const double nd = n;
    const double largest = nd * (nd * nd - 1) / 3;  // S of the reversed order
    if (is <= 0) return lower ? 0 : 1;
    if (is > largest) return lower ? 1 : 0;
    if (n <= 9) {
        std::array<int, 9> order{};
        std::iota(order.begin(), order.begin() + n, 1);
        long long all = 0, at_least = 0;
        do {
            int s = 0;
            for (int i = 0; i < n; ++i) s += (i + 1 - order[i]) * (i + 1 - order[i]);
            at_least += s >= is;
            ++all;
        } while (std::next_permutation(order.begin(), order.begin() + n));
        return static_cast<double>(lower ? all - at_least : at_least) / static_cast<double>(all);
    }
    // The published Edgeworth coefficients of AS 89.
    constexpr double c1 = 0.2274, c2 = 0.2531, c3 = 0.1745, c4 = 0.0758, c5 = 0.1033, c6 = 0.3932, c7 = 0.0879,
                     c8 = 0.0151, c9 = 0.0072, c10 = 0.0831, c11 = 0.0131, c12 = 4.6e-4;
    const double b = 1 / nd;
    // x = −rho √(n − 1) at S = is − 1: the standardised statistic with a continuity step.
    const double x = (6 * (is - 1) * b / (nd * nd - 1) - 1) * std::sqrt(nd - 1);
    const double x2 = x * x;
    const double inner = c7 + c8 * b - x2 * (c9 - c10 * b + x2 * b * (c11 - c12 * x2));
    const double u = x * b * (c1 + b * (c2 + c3 * b) + x2 * (-c4 + b * (c5 + c6 * b) - x2 * b * inner));
    const double correction = u / std::exp(x2 / 2);
    const double p = lower ? NormalCdf(x) - correction : UpperNormalP(x) + correction;
    return std::clamp(p, 0.0, 1.0);
}

constexpr int kLargestAs89N = 1290;  // R's limit: beyond it n(n² − 1) overflows its integers

}  // namespace

SpearmanExact ComputeSpearman(std::span<const std::int64_t> x, std::span<const std::int64_t> y,
                              const CancelCheck& cancelled) {
    ClearUpperVectorRegisters();
    SpearmanExact out;
    if (x.size() != y.size()) return out;
    out.n = static_cast<std::int64_t>(x.size());
    const std::optional<Ranking> rx = AverageRanksCancellable(x, cancelled);
    if (!rx) return SpearmanExact{.cancelled = true};
    const std::optional<Ranking> ry = AverageRanksCancellable(y, cancelled);
    if (!ry) return SpearmanExact{.cancelled = true};
    out.ties = rx->has_ties || ry->has_ties;
    if (out.n < 3) return out;

    // Twice each rank less n + 1 is a whole number: the sums of products are exact.
    const auto size = static_cast<std::size_t>(out.n);
    const std::int64_t centre = out.n + 1;
    Int128 sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (i % 4096 == 0 && cancelled && cancelled()) return SpearmanExact{.cancelled = true};
        const auto u = static_cast<std::int64_t>(2 * rx->ranks[i]) - centre;
        const auto v = static_cast<std::int64_t>(2 * ry->ranks[i]) - centre;
        sxy += static_cast<Int128>(u) * v;
        sxx += static_cast<Int128>(u) * u;
        syy += static_cast<Int128>(v) * v;
    }
    if (sxx == 0 || syy == 0) return out;  // a constant variable has no ranking
    const auto sxx_d = static_cast<long double>(sxx);
    const auto syy_d = static_cast<long double>(syy);
    out.rho = std::clamp(static_cast<double>(static_cast<long double>(sxy) / std::sqrt(sxx_d * syy_d)), -1.0, 1.0);
    const double n = static_cast<double>(out.n);
    const double cube = n * (n * n - 1);
    // Without ties S = Σd² = (sxx + syy − 2 sxy) / 4 exactly.
    out.s = out.ties ? cube * (1 - out.rho) / 6 : static_cast<double>((sxx + syy - 2 * sxy) / 4);

    if (!out.ties && out.n <= kLargestAs89N) {
        // The tail on the side of the observed S, doubled. S is even, so P(S ≤ s) = P(S < s + 2).
        const int size_n = static_cast<int>(out.n);
        const double s = std::round(out.s);
        const double tail = out.s > cube / 6 ? SpearmanTail(size_n, s, false) : SpearmanTail(size_n, s + 2, true);
        out.p = std::min(2 * tail, 1.0);
        out.method = out.n <= 9 ? SpearmanPMethod::kExactPermutations : SpearmanPMethod::kEdgeworth;
    } else {
        const double t = std::fabs(out.rho) == 1 ? INFINITY : out.rho * std::sqrt((n - 2) / (1 - out.rho * out.rho));
        out.p = TwoSidedTP(t, n - 2);
        out.method = SpearmanPMethod::kTDistribution;
    }
    return out;
}

CompletePairs CollectCompletePairs(const PairedSampleLists& lists) {
    return CollectCompletePairs(lists.list(0).CopyValues(), lists.list(1).CopyValues());
}

CompletePairs CollectCompletePairs(const ValueColumn& first, const ValueColumn& second) {
    CompletePairs out;
    const std::size_t rows = std::min(first.values.size(), second.values.size());
    for (std::size_t k = 0; k < rows; ++k) {
        if (!first.present[k] || !second.present[k]) continue;
        out.x.push_back(first.values[k]);
        out.y.push_back(second.values[k]);
    }
    return out;
}

}  // namespace vz
