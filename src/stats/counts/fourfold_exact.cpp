#include "stats/counts/fourfold_exact.h"

#include <algorithm>
#include <cmath>

#include "stats/counts/whole_counts.h"
#include "stats/distributions.h"
#include "stats/vector_registers.h"
#include "stats/verdict_check.h"

namespace vz {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The relative margin within which a table counts as no more probable than the observed one.
constexpr double kFisherTolerance = 1e-7;

double ToDouble(std::int64_t v) { return static_cast<double>(v); }

// exp(log(estimate) ± z·se): the log-scale interval of a ratio.
EffectEstimate LogInterval(double estimate, double se) {
    const double z = NormalQuantile(0.975);
    return {estimate, std::exp(std::log(estimate) - z * se), std::exp(std::log(estimate) + z * se)};
}

}  // namespace

std::optional<FourfoldCounts> WholeFourfoldCounts(const FourfoldCells& cells) {
    const std::optional<std::int64_t> a = WholeCount(cells.a), b = WholeCount(cells.b), c = WholeCount(cells.c),
                                      d = WholeCount(cells.d);
    if (!a || !b || !c || !d) return std::nullopt;
    return FourfoldCounts{*a, *b, *c, *d};
}

double FisherExactTwoByTwo(const FourfoldCounts& k) {
    // a is hypergeometric: k1 = a + b draws from m = a + c white and w = b + d black balls.
    const double m = ToDouble(k.a + k.c), w = ToDouble(k.b + k.d), draws = ToDouble(k.a + k.b);
    if (m == 0 || w == 0 || draws == 0 || k.c + k.d == 0) return kNaN;
    const double lo = std::max(0.0, draws - w), hi = std::min(draws, m);
    const double mode = std::floor((draws + 1) * (m + 1) / (m + w + 2));
    const auto log_density = [&](double x) { return HypergeometricPmf(x, m, w, draws, /*log_p=*/true); };
    const double threshold = log_density(ToDouble(k.a)) + std::log1p(kFisherTolerance);
    const auto in_tail = [&](double x) { return log_density(x) <= threshold; };

    // The density rises up to the mode and falls after it, so the tables no more probable than the
    // observed one are the two tails lo..left and right..hi; find their ends by bisection.
    double p = 0;
    if (in_tail(lo)) {
        double good = lo, bad = mode + 1;  // in_tail(good), and everything from bad on is beyond the rise
        while (bad - good > 1) {
            const double mid = std::floor((good + bad) / 2);
            (in_tail(mid) ? good : bad) = mid;
        }
        p += HypergeometricCdf(good, m, w, draws);
    }
    if (mode + 1 <= hi && in_tail(hi)) {
        double good = hi, bad = mode;
        while (good - bad > 1) {
            const double mid = std::ceil((good + bad) / 2);
            (in_tail(mid) ? good : bad) = mid;
        }
        p += HypergeometricUpperP(good - 1, m, w, draws);
    }
    return std::min(p, 1.0);
}

FourfoldExact ComputeFourfoldExact(const FourfoldCounts& k, bool shown_corrected, std::string_view verdict) {
    ClearUpperVectorRegisters();
    FourfoldExact out;
    out.shown_corrected = shown_corrected;
    out.n = k.a + k.b + k.c + k.d;
    if (out.n == 0) return out;
    const double n = ToDouble(out.n);
    const std::int64_t row1 = k.a + k.b, row2 = k.c + k.d, column1 = k.a + k.c, column2 = k.b + k.d;
    out.expected = {ToDouble(row1) * ToDouble(column1) / n, ToDouble(row1) * ToDouble(column2) / n,
                    ToDouble(row2) * ToDouble(column1) / n, ToDouble(row2) * ToDouble(column2) / n};
    out.smallest_expected = *std::min_element(out.expected.begin(), out.expected.end());
    if (row1 == 0 || row2 == 0 || column1 == 0 || column2 == 0) return out;

    // ad − bc exactly, then the statistics in extended precision.
    const Int128 cross = static_cast<Int128>(k.a) * k.d - static_cast<Int128>(k.b) * k.c;
    const long double margins = static_cast<long double>(row1) * row2 * column1 * column2;
    const long double difference = std::fabs(static_cast<long double>(cross));
    const long double bracket = std::max(0.0L, difference - static_cast<long double>(n) / 2);
    out.chi_square = static_cast<double>(n * difference * difference / margins);
    out.corrected_chi_square = static_cast<double>(n * bracket * bracket / margins);
    out.p = UpperChiSquareP(out.chi_square, 1);
    out.corrected_p = UpperChiSquareP(out.corrected_chi_square, 1);
    out.shown_p = shown_corrected ? out.corrected_p : out.p;
    out.verdict_contradicts = VerdictContradicts(verdict, out.shown_p);
    out.fisher_p = FisherExactTwoByTwo(k);

    double a = ToDouble(k.a), b = ToDouble(k.b), c = ToDouble(k.c), d = ToDouble(k.d);
    const double risk1 = a / ToDouble(row1), risk2 = c / ToDouble(row2);
    const double risk_se = std::sqrt(risk1 * (1 - risk1) / ToDouble(row1) + risk2 * (1 - risk2) / ToDouble(row2));
    const double z = NormalQuantile(0.975);
    out.risk_difference = {risk1 - risk2, risk1 - risk2 - z * risk_se, risk1 - risk2 + z * risk_se};

    out.haldane = k.a == 0 || k.b == 0 || k.c == 0 || k.d == 0;
    if (out.haldane) {
        a += 0.5;
        b += 0.5;
        c += 0.5;
        d += 0.5;
    }
    out.odds_ratio = LogInterval(a * d / (b * c), std::sqrt(1 / a + 1 / b + 1 / c + 1 / d));
    out.relative_risk =
        LogInterval((a / (a + b)) / (c / (c + d)), std::sqrt(1 / a - 1 / (a + b) + 1 / c - 1 / (c + d)));
    return out;
}

}  // namespace vz
