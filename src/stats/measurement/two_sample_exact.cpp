/*
 * Computes the two-sample figures from the groups' summaries and, optionally, from their raw
 * values. The mean difference is set first because PooledT and WelchT both read it from out; the
 * verdict is judged against the pooled P. The raw overloads sort each group once, pass the sorted
 * spans to the quartile, normality, spread and rank routines, and return the flagged empty result
 * if the cancel check fires.
 */
#include "stats/measurement/two_sample_exact.h"

#include <cmath>
#include <optional>
#include <vector>

#include "stats/distributions.h"
#include "stats/effect_size.h"
#include "stats/spread_tests.h"

namespace vz {
namespace {

// (n − 1)·S², the group's sum of squared deviations; a single value contributes none whatever
// its SD box says.
double SumOfSquares(const SampleSummary& s) { return s.n > 1 ? (s.n - 1) * s.sd * s.sd : 0; }

// A non-finite centre or half-width gives the default-constructed interval instead of a pair
// holding a NaN.
ConfidenceInterval Around(double centre, double half_width) {
    if (!std::isfinite(centre) || !std::isfinite(half_width)) return {};
    return {centre - half_width, centre + half_width};
}

// Leaves the pooled fields at their defaults unless both sizes are positive, df is above 0 and the
// standard error is finite and positive. Example: sizes 10 and 12 with SDs 2 and 3 give df 20,
// pooled SD √((36 + 99)/20) ≈ 2.60 and size factor √(1/10 + 1/12) ≈ 0.428.
void PooledT(const SampleSummary& a, const SampleSummary& b, TwoSampleExact& out) {
    const double df = a.n + b.n - 2;
    if (!(a.n > 0) || !(b.n > 0) || !(df > 0)) return;
    const double pooled_sd = std::sqrt((SumOfSquares(a) + SumOfSquares(b)) / df);
    const double size_factor = std::sqrt(1 / a.n + 1 / b.n);
    const double se = pooled_sd * size_factor;
    if (!(se > 0) || !std::isfinite(se) || !std::isfinite(out.mean_difference)) return;
    out.pooled_t = {out.mean_difference / se, df, kNotComputable};
    out.pooled_t.p = TwoSidedTP(out.pooled_t.t, df);
    out.difference_ci = Around(out.mean_difference, TQuantile(0.975, df) * se);

    out.cohens_d.value = out.mean_difference / pooled_sd;
    const ConfidenceInterval ncp = NoncentralityInterval(out.pooled_t.t, df);
    // d = t · size_factor, so scaling the noncentrality bounds by the same factor gives d's
    // interval.
    out.cohens_d.ci = {ncp.low * size_factor, ncp.high * size_factor};
    const double j = HedgesCorrection(df);
    // Hedges' g is written only when J is finite; J scales d and both bounds alike.
    if (std::isfinite(j)) out.hedges_g = {j * out.cohens_d.value, {j * out.cohens_d.ci.low, j * out.cohens_d.ci.high}};
}

// Both sizes must exceed 1 so that the df terms below do not divide by zero; one SD may be 0. With
// va = vb and sizes 10 and 10 the Welch–Satterthwaite df is (2v)²/(2v²/9) = 18.
void WelchT(const SampleSummary& a, const SampleSummary& b, TwoSampleExact& out) {
    if (!(a.n > 1) || !(b.n > 1) || !(a.sd >= 0) || !(b.sd >= 0)) return;
    const double va = a.sd * a.sd / a.n;
    const double vb = b.sd * b.sd / b.n;
    const double se = std::sqrt(va + vb);
    if (!(se > 0) || !std::isfinite(se) || !std::isfinite(out.mean_difference)) return;
    const double df = (va + vb) * (va + vb) / (va * va / (a.n - 1) + vb * vb / (b.n - 1));
    out.welch_t = {out.mean_difference / se, df, TwoSidedTP(out.mean_difference / se, df)};
    out.welch_difference_ci = Around(out.mean_difference, TQuantile(0.975, df) * se);
}

}  // namespace

TwoSampleExact ComputeTwoSampleExact(const SampleSummary& first, const SampleSummary& second,
                                     std::string_view table_line) {
    TwoSampleExact out;
    out.mean_difference = first.mean - second.mean;
    PooledT(first, second, out);
    WelchT(first, second, out);
    out.variance_ratio = VarianceRatioTest(first, second);
    out.verdict_contradicts = LineVerdictContradicts(table_line, out.pooled_t.p);
    return out;
}

TwoSampleExact ComputeTwoSampleExact(const SampleSummary& first, const SampleSummary& second,
                                     std::string_view table_line, std::span<const double> first_values,
                                     std::span<const double> second_values, const CancelCheck& cancelled) {
    TwoSampleExact cancelled_result;
    cancelled_result.cancelled = true;
    const std::optional<std::vector<double>> a = SortedValues(first_values, cancelled);
    if (!a) return cancelled_result;
    const std::optional<std::vector<double>> b = SortedValues(second_values, cancelled);
    if (!b) return cancelled_result;
    return ComputeTwoSampleExactOfSorted(first, second, table_line, *a, *b, cancelled);
}

TwoSampleExact ComputeTwoSampleExactOfSorted(const SampleSummary& first, const SampleSummary& second,
                                             std::string_view table_line, std::span<const double> first_sorted,
                                             std::span<const double> second_sorted, const CancelCheck& cancelled) {
    TwoSampleExact cancelled_result;
    cancelled_result.cancelled = true;
    // The summary figures come first and the raw figures are added to them; each raw routine
    // receives the cancel check, which is read once more at the end.
    TwoSampleExact out = ComputeTwoSampleExact(first, second, table_line);
    out.from_raw_data = true;
    const std::array<std::span<const double>, 2> groups = {first_sorted, second_sorted};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        out.quartiles[g] = QuartilesOfSorted(groups[g]);
        out.normality[g] = ShapiroWilkOfSorted(groups[g]);
    }
    out.levene = LeveneOfSorted(groups, SpreadCentre::kMean, cancelled);
    out.brown_forsythe = LeveneOfSorted(groups, SpreadCentre::kMedian, cancelled);
    out.mann_whitney = MannWhitneyOfSorted(first_sorted, second_sorted, cancelled);
    if (IsCancelled(cancelled)) return cancelled_result;
    return out;
}

}  // namespace vz
