/*
 * Computes the exact one-way ANOVA figures for three groups. The summaries-only ComputeAnovaExact
 * forms the sums of squares, F with its P and the effect sizes, then calls WelchAnova and
 * PairwiseComparisons, which write into the same AnovaExact. The raw-data overload sorts each
 * group's values and passes them to ComputeAnovaExactOfSorted. That function runs the summary
 * computation first, then adds quartiles, Shapiro–Wilk, Levene, Brown–Forsythe and Kruskal–Wallis.
 * A cancel check can stop the raw-data work, and the caller then gets a result with only
 * `cancelled` set.
 */
#include "stats/measurement/anova_exact.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "stats/distributions.h"
#include "stats/spread_tests.h"

namespace vz {
namespace {

// kGroups is a double so that expressions such as kGroups − 1 and kGroups · lsd_p are computed in
// floating point.
constexpr double kGroups = static_cast<double>(kAnovaGroups);
// Pair order matches the panel's comparison lines; ComputeAnovaExact copies these indices into
// out.pairs before any early return.
constexpr std::array<std::array<int, 2>, kAnovaGroups> kPairs = {{{0, 1}, {0, 2}, {1, 2}}};

// A group of one value or fewer adds nothing to the within-groups sum, whatever its SD.
double SumOfSquares(const SampleSummary& s) { return s.n > 1 ? (s.n - 1) * s.sd * s.sd : 0; }

// Welch's ANOVA: weights n/S², the weighted mean, and F with k − 1 and 1/(3·Λ) degrees of freedom.
FTestFigures WelchAnova(const std::array<SampleSummary, kAnovaGroups>& groups) {
    std::array<double, kAnovaGroups> weight{};
    double total_weight = 0;
    double weighted_mean = 0;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        // Any group with fewer than two values or no spread makes the weights n/S² undefined, so
        // Welch's ANOVA returns default figures.
        if (!(groups[g].n > 1) || !(groups[g].sd > 0)) return {};
        weight[g] = groups[g].n / (groups[g].sd * groups[g].sd);
        total_weight += weight[g];
    }
    // Means are taken relative to the first, so that means with many equal leading digits keep
    // their differences.
    for (std::size_t g = 0; g < kAnovaGroups; ++g) weighted_mean += weight[g] * (groups[g].mean - groups[0].mean);
    weighted_mean /= total_weight;
    double spread = 0;
    double lambda = 0;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const double d = groups[g].mean - groups[0].mean - weighted_mean;
        spread += weight[g] * d * d;
        // Λ = Σ (1 − wg/W)² / (ng − 1), divided by k² − 1 = 8 below.
        const double share = 1 - weight[g] / total_weight;
        lambda += share * share / (groups[g].n - 1);
    }
    lambda /= kGroups * kGroups - 1;
    FTestFigures out;
    out.df1 = kGroups - 1;
    out.df2 = 1 / (3 * lambda);
    // With k = 3 the denominator is 2 · (1 + 2Λ).
    out.f = spread / ((kGroups - 1) * (1 + 2 * (kGroups - 2) * lambda));
    if (!std::isfinite(out.f) || !std::isfinite(out.df2)) return {};
    out.p = UpperFP(out.f, out.df1, out.df2);
    return out;
}

// The number of means a pair covers in the ranking of the unrounded means.
std::array<int, kAnovaGroups> Spans(const std::array<SampleSummary, kAnovaGroups>& groups) {
    // Sorts indices, not groups. For means {5, 1, 3} the order is {1, 2, 0} and the middle mean is
    // 3. Pair (1, 2) then has span 3, while pairs (1, 3) and (2, 3) have span 2.
    std::array<std::size_t, kAnovaGroups> order = {0, 1, 2};
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return groups[a].mean < groups[b].mean; });
    const double middle = groups[order[1]].mean;
    std::array<int, kAnovaGroups> spans{};
    for (std::size_t p = 0; p < kAnovaGroups; ++p) {
        const auto a = static_cast<std::size_t>(kPairs[p][0]);
        const auto b = static_cast<std::size_t>(kPairs[p][1]);
        // With tied means such as {2, 2, 5} the middle mean is 2 and every pair holds a 2, so all
        // spans are 2.
        spans[p] = groups[a].mean == middle || groups[b].mean == middle ? 2 : 3;
    }
    return spans;
}

void PairwiseComparisons(const std::array<SampleSummary, kAnovaGroups>& groups, const AnovaTableLines& lines,
                         double ms_within, double df, AnovaExact& out) {
    const std::array<int, kAnovaGroups> spans = Spans(groups);
    // One 95% studentized-range quantile for all three means serves every pair's simultaneous
    // interval.
    const double tukey_quantile = StudentizedRangeQuantile(0.95, kGroups, df);
    for (std::size_t p = 0; p < kAnovaGroups; ++p) {
        AnovaPairExact& pair = out.pairs[p];
        const auto& a = groups[static_cast<std::size_t>(pair.first)];
        const auto& b = groups[static_cast<std::size_t>(pair.second)];
        pair.mean_difference = a.mean - b.mean;
        const double lsd_se = std::sqrt(ms_within * (1 / a.n + 1 / b.n));
        // Example: MSw = 4 and nA = nB = 8 give lsd_se = 1 and q_se ≈ 0.7071. A difference of 2
        // then gives q ≈ 2.8284 and t = 2.
        const double q_se = lsd_se / std::sqrt(2.0);
        // The pair keeps its difference, but its test figures stay at their defaults.
        if (!(lsd_se > 0) || !std::isfinite(lsd_se) || !std::isfinite(pair.mean_difference)) continue;
        pair.q = std::fabs(pair.mean_difference) / q_se;
        pair.span = spans[p];
        pair.q_p = UpperStudentizedRangeP(pair.q, pair.span, df);
        pair.verdict_contradicts = LineVerdictContradicts(lines.pair_lines[p], pair.q_p);
        pair.tukey_p = UpperStudentizedRangeP(pair.q, kGroups, df);
        if (std::isfinite(tukey_quantile)) {
            const double half_width = tukey_quantile * q_se;
            pair.tukey_ci = {pair.mean_difference - half_width, pair.mean_difference + half_width};
        }
        pair.lsd_t = pair.mean_difference / lsd_se;
        pair.lsd_p = TwoSidedTP(pair.lsd_t, df);
        // Three comparisons, capped at 1.
        pair.bonferroni_p = std::min(1.0, kGroups * pair.lsd_p);
    }
}

}  // namespace

AnovaExact ComputeAnovaExact(const std::array<SampleSummary, kAnovaGroups>& groups, const AnovaTableLines& lines) {
    AnovaExact out;
    for (std::size_t p = 0; p < kAnovaGroups; ++p) {
        out.pairs[p].first = kPairs[p][0];
        out.pairs[p].second = kPairs[p][1];
    }
    double total = 0;
    for (const SampleSummary& g : groups) {
        // A group with no values or a non-finite mean leaves every figure except the pair indices
        // empty.
        if (!(g.n > 0) || !std::isfinite(g.mean)) return out;
        total += g.n;
    }
    const double df = total - kGroups;
    // `df` is N − 3, which must be at least 1 for MSw to exist.
    if (!(df >= 1)) return out;

    // SS_between = Σ n (X − X̄)² and SS_within = Σ (n − 1) S², with the deviations taken from the
    // first mean before the grand mean is formed.
    double weighted = 0;
    // Offsets from the first mean keep the differences of means that share many leading digits.
    for (const SampleSummary& g : groups) weighted += g.n * (g.mean - groups[0].mean);
    const double grand = weighted / total;
    double between = 0;
    double within = 0;
    for (const SampleSummary& g : groups) {
        const double d = g.mean - groups[0].mean - grand;
        between += g.n * d * d;
        within += SumOfSquares(g);
    }
    // A zero within-groups sum would make MSw 0 and F infinite.
    if (!(within > 0) || !std::isfinite(within) || !std::isfinite(between)) return out;
    const double ms_within = within / df;
    out.between_ss = between;
    out.within_ss = within;
    out.f = {between / (kGroups - 1) / ms_within, kGroups - 1, df, kNotComputable};
    out.f.p = UpperFP(out.f.f, out.f.df1, out.f.df2);
    out.eta_squared = between / (between + within);
    // Example: SSb = 10, SSw = 30 and MSw = 1 give (10 − 2) / 41 ≈ 0.195.
    out.omega_squared = (between - (kGroups - 1) * ms_within) / (between + within + ms_within);
    out.verdict_contradicts = LineVerdictContradicts(lines.f_line, out.f.p);
    out.welch = WelchAnova(groups);
    // Runs after F so that it can share ms_within and df.
    PairwiseComparisons(groups, lines, ms_within, df, out);
    return out;
}

AnovaExact ComputeAnovaExact(const std::array<SampleSummary, kAnovaGroups>& groups, const AnovaTableLines& lines,
                             const std::array<std::span<const double>, kAnovaGroups>& values,
                             const CancelCheck& cancelled) {
    AnovaExact cancelled_result;
    cancelled_result.cancelled = true;
    std::array<std::vector<double>, kAnovaGroups> sorted;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        auto s = SortedValues(values[g], cancelled);
        if (!s) return cancelled_result;
        sorted[g] = std::move(*s);
    }
    // The sorted vectors live in this frame for the whole call that reads their spans.
    return ComputeAnovaExactOfSorted(groups, lines, {sorted[0], sorted[1], sorted[2]}, cancelled);
}

AnovaExact ComputeAnovaExactOfSorted(const std::array<SampleSummary, kAnovaGroups>& groups,
                                     const AnovaTableLines& lines,
                                     const std::array<std::span<const double>, kAnovaGroups>& sorted,
                                     const CancelCheck& cancelled) {
    AnovaExact cancelled_result;
    cancelled_result.cancelled = true;
    // The summary figures come first; the raw-data figures are then added to the same result.
    AnovaExact out = ComputeAnovaExact(groups, lines);
    out.from_raw_data = true;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        out.quartiles[g] = QuartilesOfSorted(sorted[g]);
        out.normality[g] = ShapiroWilkOfSorted(sorted[g]);
    }
    out.levene = LeveneOfSorted(sorted, SpreadCentre::kMean, cancelled);
    out.brown_forsythe = LeveneOfSorted(sorted, SpreadCentre::kMedian, cancelled);
    out.kruskal_wallis = KruskalWallisOfSorted(sorted, cancelled);
    // A cancellation during any raw-data step discards every figure already computed.
    if (IsCancelled(cancelled)) return cancelled_result;
    return out;
}

}  // namespace vz
