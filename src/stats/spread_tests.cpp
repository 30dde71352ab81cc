/*
 * Tests equal spread: the variance-ratio F test from two groups' summaries, and a one-way ANOVA of
 * absolute deviations from each group's mean or median for Levene's and the Brown–Forsythe test.
 * LeveneOfSorted reads each group's values up to three times (the mean when that is the centre,
 * the mean deviation, then the squared deviations around it). Each read goes through SumOver,
 * which checks for cancellation before each block. A cancellation anywhere returns an empty
 * FTestFigures.
 */
#include "stats/spread_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/distributions.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

// Σ f(x) over a group, summed in blocks of a few thousand terms whose totals are then added (the
// rounding error stays near that of the block length), asking the cancel check between blocks.
template <typename Term>
bool SumOver(std::span<const double> values, const CancelCheck& cancelled, Term term, double& sum) {
    sum = 0;
    // An empty span skips the loop and returns a sum of 0 with true; a cancellation before any
    // block returns false and leaves sum at 0.
    for (std::size_t start = 0; start < values.size(); start += kCancelStride) {
        if (IsCancelled(cancelled)) return false;
        const std::size_t end = std::min(values.size(), start + kCancelStride);
        double block = 0;
        for (std::size_t i = start; i < end; ++i) block += term(values[i]);
        sum += block;
    }
    return true;
}

}  // namespace

FTestFigures VarianceRatioTest(const SampleSummary& first, const SampleSummary& second) {
    // Negated comparisons also reject a NaN n or sd.
    if (!(first.n >= 2) || !(second.n >= 2) || !(first.sd > 0) || !(second.sd > 0)) return {};
    FTestFigures out;
    out.f = (first.sd * first.sd) / (second.sd * second.sd);
    out.df1 = first.n - 1;
    out.df2 = second.n - 1;
    // With both sd positive, the square of a tiny second.sd can still underflow to 0, leaving F
    // infinite; no P is given then.
    if (!std::isfinite(out.f)) return {};
    // Twice the smaller tail: with equal df, F = 1 sits at the median, so both tails are ½ and P
    // is 1; the outer min caps rounding above 1.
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
    // N − k is the within df: three groups of one value each give 0 and no test.
    if (!(total - kd >= 1)) return {};

    // The centre of each group and the mean absolute deviation from it.
    std::vector<double> centres(k);
    std::vector<double> mean_deviation(k);
    double grand = 0;
    for (std::size_t g = 0; g < k; ++g) {
        const auto values = sorted_groups[g];
        const double n = static_cast<double>(values.size());
        if (centre == SpreadCentre::kMedian) {
            // The 0.5 type-6 quantile of the sorted group is its ordinary median.
            centres[g] = QuantileOfSorted(values, 0.5);
        } else {
            double sum = 0;
            if (!SumOver(
                    values, cancelled, [](double x) { return x; }, sum))
                return {};
            centres[g] = sum / n;
        }
        const double c = centres[g];
        double sum = 0;
        if (!SumOver(
                values, cancelled, [c](double x) { return std::fabs(x - c); }, sum))
            return {};
        mean_deviation[g] = sum / n;
        // n times a group's mean deviation is that group's total deviation, so after dividing by
        // total, grand is the mean deviation over all N values.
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
        double ss = 0;
        const auto squared = [c, z_bar](double x) {
            const double d = std::fabs(x - c) - z_bar;
            return d * d;
        };
        // Deviations are recomputed from the values rather than stored, so no N-sized buffer is
        // kept; each group is read once more.
        if (!SumOver(sorted_groups[g], cancelled, squared, ss)) return {};
        within += ss;
    }
    if (!(within > 0)) return {};
    FTestFigures out;
    out.df1 = kd - 1;
    out.df2 = total - kd;
    out.f = (between / out.df1) / (within / out.df2);
    // Only the upper tail counts, since only a large F speaks for unequal spread.
    out.p = UpperFP(out.f, out.df1, out.df2);
    return out;
}

}  // namespace vz
