#include "stats/effect_size.h"

#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <exception>

#include "stats/distributions.h"

namespace vz {
namespace {

// The δ at which P(T ≤ t | δ) equals `target`. The probability falls as δ grows, so the root is
// bracketed by stepping away from δ = t in doubling steps, then found by TOMS 748.
double NoncentralityFor(double t, double df, double target) {
    const auto excess = [&](double ncp) { return NoncentralTCdf(t, df, ncp) - target; };
    double step = 1;
    double low = t - step;
    double high = t + step;
    double at_low = excess(low);
    double at_high = excess(high);
    for (int i = 0; i < 64 && (at_low < 0 || at_high > 0); ++i) {
        step *= 2;
        if (at_low < 0) {
            high = low;
            at_high = at_low;
            low = t - step;
            at_low = excess(low);
        } else {
            low = high;
            at_low = at_high;
            high = t + step;
            at_high = excess(high);
        }
    }
    if (std::isnan(at_low) || std::isnan(at_high) || at_low < 0 || at_high > 0) return kNotComputable;
    if (at_low == 0) return low;
    if (at_high == 0) return high;
    try {
        std::uintmax_t iterations = 200;
        const auto bracket = boost::math::tools::toms748_solve(
            excess, low, high, at_low, at_high, boost::math::tools::eps_tolerance<double>(48), iterations);
        return (bracket.first + bracket.second) / 2;
    } catch (const std::exception&) {
        return kNotComputable;
    }
}

}  // namespace

ConfidenceInterval NoncentralityInterval(double t, double df, double level) {
    if (!(df > 0) || !std::isfinite(t) || !(level > 0 && level < 1)) return {};
    return {NoncentralityFor(t, df, (1 + level) / 2), NoncentralityFor(t, df, (1 - level) / 2)};
}

double HedgesCorrection(double df) {
    if (!(df > 1) || !std::isfinite(df)) return kNotComputable;
    try {
        // Γ((df − 1)/2) / Γ(df/2), formed as one ratio without overflow for any df.
        const double ratio = boost::math::tgamma_delta_ratio((df - 1) / 2, 0.5);
        return 1 / (std::sqrt(df / 2) * ratio);
    } catch (const std::exception&) {
        return kNotComputable;
    }
}

}  // namespace vz
