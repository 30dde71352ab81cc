// The exact statistics of the measurement methods at 1,000,000 rows a group: each order- or
// rank-based piece on its own (sorting, quartiles by selection, the rank tests, Levene and
// Brown–Forsythe, Shapiro–Wilk at its largest sample of 5000), the whole raw-data computation of
// each method as a worker thread runs it, and the O(1) part from the summaries. Values are
// clinical-looking measurements with two decimals, so ties are common.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "stats/exact_inputs.h"
#include "stats/measurement/anova_exact.h"
#include "stats/measurement/paired_exact.h"
#include "stats/measurement/two_sample_exact.h"
#include "stats/order_statistics.h"
#include "stats/rank_tests.h"
#include "stats/shapiro_wilk.h"
#include "stats/spread_tests.h"

#include "measurement_samples.h"

namespace {

using vz::bench::kNeverCancelled;
using vz::bench::kRows;
using vz::bench::Measurements;
using vz::bench::Summary;

void BM_SortedValues(benchmark::State& state) {
    // Mean 120, SD 15 and seed 1, rounded to hundredths; the fixed seed gives the same sample on
    // every run, and the quartile, Mann–Whitney and two-sample benchmarks below draw this same
    // seed-1 sample.
    const std::vector<double> x = Measurements(kRows, 120, 15, 1);
    // The input stays unsorted and const, so every iteration sorts the same data; kNeverCancelled
    // is asked but always answers false, so the whole sort runs.
    for (auto _ : state) benchmark::DoNotOptimize(vz::SortedValues(x, kNeverCancelled));
}
// Nine repetitions with only the aggregates (mean, median, deviation) reported, so one noisy run
// does not decide the figure.
BENCHMARK(BM_SortedValues)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_QuartilesBySelection(benchmark::State& state) {
    // The same sample as the sort above, so the two times compare selection with a full sort on
    // identical data.
    const std::vector<double> x = Measurements(kRows, 120, 15, 1);
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeQuartiles(x, kNeverCancelled));
}
BENCHMARK(BM_QuartilesBySelection)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The rank tests on samples sorted beforehand (the methods sort once for every figure).
void BM_MannWhitneySorted(benchmark::State& state) {
    // Sorting happens once, outside the timed loop, with an empty cancel check; only the rank test
    // on the already sorted values is timed. The result is dereferenced, so it must hold a value
    // here.
    const auto x = vz::SortedValues(Measurements(kRows, 120, 15, 1), {});
    // Mean 121 with seed 2: a sample shifted from x, yet with many tied two-decimal values shared
    // with it.
    const auto y = vz::SortedValues(Measurements(kRows, 121, 15, 2), {});
    for (auto _ : state) benchmark::DoNotOptimize(vz::MannWhitneyOfSorted(*x, *y, kNeverCancelled));
}
BENCHMARK(BM_MannWhitneySorted)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SignedRankSorted(benchmark::State& state) {
    // Differences with mean 0.5 and SD 10 lie on both sides of zero.
    const auto d = vz::SortedValues(Measurements(kRows, 0.5, 10, 3), {});
    for (auto _ : state) benchmark::DoNotOptimize(vz::SignedRankOfSorted(*d, kNeverCancelled));
}
BENCHMARK(BM_SignedRankSorted)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_KruskalWallisSorted(benchmark::State& state) {
    std::array<std::vector<double>, 3> groups;
    std::array<std::span<const double>, 3> spans;
    for (std::size_t g = 0; g < 3; ++g) {
        // Group g gets mean 120 + g and seed 10 + g, e.g. group 2 has mean 122 and seed 12.
        const auto k = static_cast<unsigned>(g);
        groups[g] = *vz::SortedValues(Measurements(kRows, 120 + k, 15, 10 + k), {});
        // The spans only view the vectors in groups, which live until the function returns, so
        // they stay valid through the loop.
        spans[g] = groups[g];
    }
    for (auto _ : state) benchmark::DoNotOptimize(vz::KruskalWallisOfSorted(spans, kNeverCancelled));
}
BENCHMARK(BM_KruskalWallisSorted)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LeveneAndBrownForsytheSorted(benchmark::State& state) {
    std::array<std::vector<double>, 3> groups;
    std::array<std::span<const double>, 3> spans;
    for (std::size_t g = 0; g < 3; ++g) {
        const auto k = static_cast<unsigned>(g);
        // Equal means, SDs 15, 16 and 17 and seeds 20 to 22: only the spread differs between
        // groups.
        groups[g] = *vz::SortedValues(Measurements(kRows, 120, 15 + k, 20 + k), {});
        spans[g] = groups[g];
    }
    for (auto _ : state) {
        // Both centres run in each iteration, so the reported time is their sum.
        benchmark::DoNotOptimize(vz::LeveneOfSorted(spans, vz::SpreadCentre::kMean, kNeverCancelled));
        benchmark::DoNotOptimize(vz::LeveneOfSorted(spans, vz::SpreadCentre::kMedian, kNeverCancelled));
    }
}
BENCHMARK(BM_LeveneAndBrownForsytheSorted)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ShapiroWilk5000(benchmark::State& state) {
    // The largest sample the Shapiro–Wilk code takes, sorted outside the timed loop.
    const auto x = vz::SortedValues(Measurements(vz::kShapiroWilkMaximum, 120, 15, 4), {});
    for (auto _ : state) benchmark::DoNotOptimize(vz::ShapiroWilkOfSorted(*x));
}
BENCHMARK(BM_ShapiroWilk5000)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Whole methods from raw data, as the worker thread runs them.
void BM_TwoSampleExactRawData(benchmark::State& state) {
    const std::vector<double> x = Measurements(kRows, 120, 15, 1);
    const std::vector<double> y = Measurements(kRows, 121, 16, 2);
    // The summaries are computed once before the loop; each iteration passes them together with
    // the raw values.
    const vz::SampleSummary a = Summary(x);
    const vz::SampleSummary b = Summary(y);
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeTwoSampleExact(a, b, "", x, y, kNeverCancelled));
}
BENCHMARK(BM_TwoSampleExactRawData)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PairedExactRawData(benchmark::State& state) {
    const std::vector<double> d = Measurements(kRows, 0.5, 10, 3);
    const vz::SampleSummary s = Summary(d);
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputePairedExact(s, "", d, kNeverCancelled));
}
BENCHMARK(BM_PairedExactRawData)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_AnovaExactRawData(benchmark::State& state) {
    std::array<std::vector<double>, 3> groups;
    std::array<vz::SampleSummary, 3> summaries;
    for (std::size_t g = 0; g < 3; ++g) {
        // Means 120, 120.1 and 120.2 (g / 10) with seeds 30 to 32.
        groups[g] = Measurements(kRows, 120 + static_cast<double>(g) / 10, 15, 30 + static_cast<unsigned>(g));
        summaries[g] = Summary(groups[g]);
    }
    // Views of the three groups, which outlive the loop.
    const std::array<std::span<const double>, 3> spans = {groups[0], groups[1], groups[2]};
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeAnovaExact(summaries, {}, spans, kNeverCancelled));
}
BENCHMARK(BM_AnovaExactRawData)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The O(1) part from the summaries (the noncentral-t intervals and the studentized range cost the
// most).
void BM_TwoSampleExactSummaries(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(vz::ComputeTwoSampleExact({1e6, 120, 15}, {1e6, 120.05, 16}, "t = 2.3000  p < 0.05"));
}
BENCHMARK(BM_TwoSampleExactSummaries)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PairedExactSummary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputePairedExact({1e6, 0.02, 10}, "t = 2.0000  p < 0.05"));
}
BENCHMARK(BM_PairedExactSummary)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_AnovaExactSummaries(benchmark::State& state) {
    // Three groups of n = 1e6 with means 120, 120.05 and 120.1 and SD 15: only the summaries, no
    // raw data.
    const std::array<vz::SampleSummary, 3> groups = {{{1e6, 120, 15}, {1e6, 120.05, 15}, {1e6, 120.1, 15}}};
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeAnovaExact(groups, {}));
}
BENCHMARK(BM_AnovaExactSummaries)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
