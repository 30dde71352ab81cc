// The exact statistics beside the panels: what runs on a worker thread (Spearman's rho of a million
// pairs, the Fisher–Freeman–Halton test of a full 3 x 4 table) and the O(1) ones for comparison.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/exact_sums.h"
#include "stats/counts/fourfold_exact.h"
#include "stats/counts/paired_chi_square_exact.h"
#include "stats/counts/rank_sum_exact.h"
#include "stats/counts/rxc_exact.h"
#include "stats/measurement/correlation_exact.h"

namespace {

constexpr std::int64_t kPairs = 1'000'000;

// A million pairs of one-decimal values near 1000, as in the entry benchmarks: many ties.
vz::CompletePairs MillionPairs() {
    vz::CompletePairs pairs;
    for (std::int64_t i = 0; i < kPairs; ++i) {
        pairs.x.push_back((1000 + i % 997) * 10000 + (i % 10) * 1000);
        pairs.y.push_back((1000 + (3 * i) % 997) * 10000 + ((3 * i) % 10) * 1000);
    }
    return pairs;
}

// A million distinct values in a scrambled order: every digit of the radix sort is used.
vz::CompletePairs MillionDistinctPairs() {
    vz::CompletePairs pairs;
    for (std::int64_t i = 0; i < kPairs; ++i) {
        pairs.x.push_back((i * 7919) % 1'000'003 * 10007 - 5'000'000'000);
        pairs.y.push_back(i * 3 + (i * 104729) % 1'000'003);
    }
    return pairs;
}

void SpearmanOf(benchmark::State& state, const vz::CompletePairs& pairs) {
    int looks = 0;
    const std::function<bool()> cancelled = [&] { return ++looks < 0; };
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeSpearman(pairs.x, pairs.y, cancelled));
}
void BM_SpearmanMillionTiedPairs(benchmark::State& state) { SpearmanOf(state, MillionPairs()); }
void BM_SpearmanMillionDistinctPairs(benchmark::State& state) { SpearmanOf(state, MillionDistinctPairs()); }
BENCHMARK(BM_SpearmanMillionTiedPairs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpearmanMillionDistinctPairs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The panel's full 3 x 4 example (n = 300): the enumeration gives up at its limit, then the Monte
// Carlo draws with the default count.
void BM_FisherFreemanHalton3x4(benchmark::State& state) {
    const std::vector<std::int64_t> cells = {40, 30, 20, 10, 30, 30, 30, 10, 20, 30, 40, 10};
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeFisherFreemanHalton(cells, 3, 4));
}
BENCHMARK(BM_FisherFreemanHalton3x4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// R's chisq.test example (2 x 3, n = 2757): about 490,000 tables enumerated.
void BM_FisherFreemanHaltonEnumerated2x3(benchmark::State& state) {
    const std::vector<std::int64_t> cells = {762, 327, 468, 484, 239, 477};
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeFisherFreemanHalton(cells, 2, 3));
}
BENCHMARK(BM_FisherFreemanHaltonEnumerated2x3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CorrelationExact(benchmark::State& state) {
    vz::CoMomentSums sums;
    const vz::CompletePairs pairs = MillionPairs();
    for (std::size_t i = 0; i < pairs.x.size(); ++i) sums.Add(pairs.x[i], pairs.y[i]);
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeCorrelationExact(sums, "p > 0.05"));
}
BENCHMARK(BM_CorrelationExact);

void BM_FourfoldExact(benchmark::State& state) {
    const vz::FourfoldCounts cells = {120000, 130000, 121000, 128500};
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeFourfoldExact(cells, false, ""));
}
BENCHMARK(BM_FourfoldExact);

void BM_PairedChiSquareExact(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputePairedChiSquareExact({794, 150, 86, 570}, ""));
}
BENCHMARK(BM_PairedChiSquareExact);

void BM_RankSumExact(benchmark::State& state) {
    const std::array<std::int64_t, 4> treatment = {5, 10, 8, 2}, control = {12, 8, 4, 1};
    for (auto _ : state) benchmark::DoNotOptimize(vz::ComputeRankSumExact(treatment, control, "", ""));
}
BENCHMARK(BM_RankSumExact);

}  // namespace
