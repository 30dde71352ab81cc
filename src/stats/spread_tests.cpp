#include "stats/spread_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/distributions.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

// Σ f(x) over a group, in long double, asking the cancel check every few thousand values.
template <typename Term>
bool SumOver(std::span<const double> values, const CancelCheck& cancelled, Term term, long double& sum) {
    sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % kCancelStride == 0 && IsCancelled(cancelled)) return false;
        sum += term(values[i]);
    }
    return true;
}

}  // namespace

FTestFigures VarianceRatioTest(const SampleSummary& first, const SampleSummary& second) {
    if (!(first.n >= 2) || !(second.n >= 2) || !(first.sd > 0) || !(second.sd > 0)) return {};
    FTestFigures out;
    out.f = (first.sd * first.sd) / (second.sd * second.sd);
    out.df1 = first.n - 1;
    out.df2 = second.n - 1;
    if (!std::isfinite(out.f)) return {};
    out.p = std::min(1.0, 2 * std::min(LowerFP(out.f, out.df1, out.df2), UpperFP(out.f, out.df1, out.df2)));
    return out;
}

FTestFigures LeveneOfSorted(std::span<const std::span<const double>> sorted_groups, SpreadCentre centre,
                            const CancelCheck& cancelled) {
    const std::size_t k = sorted_groups.size();
    if (k < 2) return {};
    double total = 0;
    for (const auto& g : sorted_groups) {
        if (g.empty()) return {};
        total += static_cast<double>(g.size());
    }
    const double kd = static_cast<double>(k);
    if (!(total - kd >= 1)) return {};

    // The centre of each group and the mean absolute deviation from it.
    std::vector<double> centres(k);
    std::vector<double> mean_deviation(k);
    double grand = 0;
    for (std::size_t g = 0; g < k; ++g) {
        const auto values = sorted_groups[g];
        const double n = static_cast<double>(values.size());
        if (centre == SpreadCentre::kMedian) {
            centres[g] = QuantileOfSorted(values, 0.5);
        } else {
            long double sum = 0;
            if (!SumOver(values, cancelled, [](double x) { return static_cast<long double>(x); }, sum)) return {};
            centres[g] = static_cast<double>(sum / values.size());
        }
        const double c = centres[g];
        long double sum = 0;
        if (!SumOver(values, cancelled, [c](double x) { return static_cast<long double>(std::fabs(x - c)); }, sum))
            return {};
        mean_deviation[g] = static_cast<double>(sum / values.size());
        grand += n * mean_deviation[g];
    }
    grand /= total;

    double between = 0;
    double within = 0;
    for (std::size_t g = 0; g < k; ++g) {
        const double n = static_cast<double>(sorted_groups[g].size());
        between += n * (mean_deviation[g] - grand) * (mean_deviation[g] - grand);
        const double c = centres[g];
        const double z_bar = mean_deviation[g];
        long double ss = 0;
        const auto squared = [c, z_bar](double x) {
            const double d = std::fabs(x - c) - z_bar;
            return static_cast<long double>(d * d);
        };
        if (!SumOver(sorted_groups[g], cancelled, squared, ss)) return {};
        within += static_cast<double>(ss);
    }
    if (!(within > 0)) return {};
    FTestFigures out;
    out.df1 = kd - 1;
    out.df2 = total - kd;
    out.f = (between / out.df1) / (within / out.df2);
    out.p = UpperFP(out.f, out.df1, out.df2);
    return out;
}

}  // namespace vz
