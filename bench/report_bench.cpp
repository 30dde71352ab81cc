// The report builders: the plot figures that grow with the data at 1,000,000 values (box plots,
// the scatter's decimation), the whole worker-side computation of the two-sample and the
// analysis-of-variance reports, the simulator's histogram of its largest sample, and the O(1)
// building of a document from results at hand (what the interface thread does on every keystroke).

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "report/anova_report.h"
#include "report/fourfold_report.h"
#include "report/report_plot.h"
#include "report/rxc_report.h"
#include "report/two_sample_report.h"
#include "stats/measurement/two_sample_t.h"

#include "measurement_samples.h"

namespace {

using vz::bench::kNeverCancelled;
using vz::bench::kRows;
using vz::bench::Measurements;
using vz::bench::Summary;

void BM_BoxPlotOfValues(benchmark::State& state) {
    const std::vector<double> x = Measurements(kRows, 120, 15, 1);
    for (auto _ : state) benchmark::DoNotOptimize(vz::BoxPlotOfValues(x, kNeverCancelled));
}
BENCHMARK(BM_BoxPlotOfValues)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ScatterOfPairs(benchmark::State& state) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::int64_t> values(0, 2'000'000);
    std::vector<std::int64_t> x(kRows), y(kRows);
    for (std::size_t k = 0; k < kRows; ++k) {
        x[k] = values(random);
        y[k] = values(random);
    }
    for (auto _ : state) benchmark::DoNotOptimize(vz::ScatterOfPairs(x, y, kNeverCancelled));
}
BENCHMARK(BM_ScatterOfPairs)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The worker's whole job for a two-sample report of a million values a group.
void BM_TwoSampleRawFigures(benchmark::State& state) {
    const std::vector<double> a = Measurements(kRows, 120, 15, 1);
    const std::vector<double> b = Measurements(kRows, 121, 16, 2);
    const std::array<vz::SampleSummary, 2> summaries = {Summary(a), Summary(b)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vz::ComputeTwoSampleRawFigures(summaries, "", a, b, kNeverCancelled));
    }
}
BENCHMARK(BM_TwoSampleRawFigures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The worker's whole job for an analysis-of-variance report of a million values a group.
void BM_AnovaRawFigures(benchmark::State& state) {
    const std::array<std::vector<double>, vz::kAnovaGroups> values = {
        Measurements(kRows, 120, 15, 1), Measurements(kRows, 121, 16, 2), Measurements(kRows, 119, 14, 3)};
    const std::array<vz::SampleSummary, vz::kAnovaGroups> summaries = {Summary(values[0]), Summary(values[1]),
                                                                       Summary(values[2])};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vz::ComputeAnovaRawFigures(summaries, {}, {values[0], values[1], values[2]}, kNeverCancelled));
    }
}
BENCHMARK(BM_AnovaRawFigures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HistogramOfTheSimulatorsLargestSample(benchmark::State& state) {
    const std::vector<double> x = Measurements(32'767, 120, 15, 4);
    for (auto _ : state) benchmark::DoNotOptimize(vz::BuildHistogramPlot(x, 120, 15, 2));
}
BENCHMARK(BM_HistogramOfTheSimulatorsLargestSample)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Building the documents from results at hand: what every keystroke costs beyond the statistics.
void BM_BuildTwoSampleReport(benchmark::State& state) {
    vz::TwoSampleReportData data;
    data.summaries = {vz::SampleSummary{10, 10, 2}, vz::SampleSummary{10, 12.4, 2}};
    data.panel = vz::ComputeTwoSampleT({"10", "2", "10", "12.4", "2", "10"});
    data.exact = vz::ComputeTwoSampleExact(data.summaries[0], data.summaries[1], data.panel.result);
    for (auto _ : state) benchmark::DoNotOptimize(vz::BuildTwoSampleReport(data));
}
BENCHMARK(BM_BuildTwoSampleReport)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BuildFourfoldReport(benchmark::State& state) {
    const vz::FourfoldCells cells = vz::ReadFourfoldCells({"99", "5", "75", "21"});
    vz::FourfoldReportData data;
    data.counts = vz::WholeFourfoldCounts(cells);
    data.panel = vz::FourfoldChiSquare(cells);
    data.exact = vz::ComputeFourfoldExact(*data.counts, data.panel.corrected, data.panel.judgement);
    for (auto _ : state) benchmark::DoNotOptimize(vz::BuildFourfoldReport(data));
}
BENCHMARK(BM_BuildFourfoldReport)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
