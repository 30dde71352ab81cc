// A keystroke in a group of 1,000,000 rows of the analysis of variance: storing the row, the
// group's summary, and the F and q tests that each of its three summary-box writes runs. First
// the pure computations, then through the real entry box of the main window.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <string>
#include <vector>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "stats/measurement/anova.h"

namespace {

constexpr int kRows = 1'000'000;

std::vector<std::string> MillionValues(int shift) {
    std::vector<std::string> texts;
    texts.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        texts.push_back(std::to_string(1000 + shift + i % 997) + "." + std::to_string(i % 10));
    return texts;
}

void BM_AnovaKeystrokeComputations(benchmark::State& state) {
    std::array<vz::SampleList, 3> lists;
    for (int g = 0; g < 3; ++g) lists[static_cast<std::size_t>(g)].Assign(MillionValues(g));
    vz::AnovaSummaryTexts boxes;
    auto write_group = [&](std::size_t g) {
        const vz::GroupSummaryTexts s = vz::ComputeAnovaGroupStats(lists[g]);
        // Each of the three writes runs the F test and the q test.
        const std::string* texts[3] = {&s.mean, &s.sd, &s.n};
        for (std::size_t j = 0; j < 3; ++j) {
            boxes[3 * g + j] = *texts[j];
            const vz::AnovaFCaptions f = vz::ComputeAnovaF(boxes);
            benchmark::DoNotOptimize(vz::ComputePairwiseQ(boxes, f.result));
        }
    };
    for (std::size_t g = 0; g < 3; ++g) write_group(g);
    int k = 0;
    for (auto _ : state) {
        lists[0].Set(static_cast<std::size_t>(k % 10), (k % 2) ? "12.5" : "98765.4");
        write_group(0);
        ++k;
    }
}
BENCHMARK(BM_AnovaKeystrokeComputations)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_AnovaKeystrokeInTheMainWindow(benchmark::State& state) {
    vz::MainWindow form;
    form.SwitchMethod(vz::kAnova);
    for (int g = 0; g < 3; ++g) {
        form.anovaList(g).Assign(MillionValues(g));
        form.threeGroupGrid()->ShowReplacedList(g);
    }
    QLineEdit* box = form.threeGroupGrid()->box(0, 0);
    int k = 0;
    for (auto _ : state) {
        // One keystroke: the box's text changes, the row is stored, the group's three summary
        // boxes rewritten, each write running the F test and the q test. The two values differ
        // enough to change the shown mean and SD of a million rows, so every box really changes.
        box->setText((k % 2) ? QStringLiteral("12.5") : QStringLiteral("98765.4"));
        ++k;
    }
}
BENCHMARK(BM_AnovaKeystrokeInTheMainWindow)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
