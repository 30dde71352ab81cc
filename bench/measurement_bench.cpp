// A keystroke in 1,000,000 pairs: storing the row and recomputing the paired t-test or the
// correlation and regression, first in the pure layer, then through the real entry box of the
// main window with the method selected.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <vector>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "entry/sample_list.h"
#include "stats/measurement/correlation.h"
#include "stats/measurement/paired_t.h"

namespace {

constexpr int kPairs = 1'000'000;

std::vector<std::string> MillionValues(int step) {
    std::vector<std::string> texts;
    texts.reserve(kPairs);
    for (int i = 0; i < kPairs; ++i)
        texts.push_back(std::to_string(1000 + (i * step) % 997) + "." + std::to_string((i * step) % 10));
    return texts;
}

void FillPairs(vz::PairedSampleLists& lists) {
    lists.list(0).Assign(MillionValues(1));
    lists.list(1).Assign(MillionValues(3));
}

// One keystroke in the pure layer: a row of either list changes, then the method recomputes from
// the kept sums.
template <typename Recompute>
void KeystrokeInTheLists(benchmark::State& state, Recompute recompute) {
    vz::PairedSampleLists lists;
    FillPairs(lists);
    int k = 0;
    for (auto _ : state) {
        lists.list(k % 2).Set(static_cast<std::size_t>(k % 10), (k % 4 < 2) ? "12.5" : "12.75");
        benchmark::DoNotOptimize(recompute(lists));
        ++k;
    }
}
BENCHMARK_CAPTURE(KeystrokeInTheLists, paired_t,
                  [](const vz::PairedSampleLists& l) { return vz::ComputePairedT(l.difference_sums()); });
BENCHMARK_CAPTURE(KeystrokeInTheLists, correlation,
                  [](const vz::PairedSampleLists& l) { return vz::RecomputeCorrelation(l.pair_sums()); });

// One keystroke in a box of the main window: the text changes, the row is stored and the selected
// method's panel recomputed and refreshed.
void KeystrokeInTheMainWindow(benchmark::State& state, int method) {
    vz::MainWindow form;
    form.SwitchMethod(method);
    FillPairs(form.twoGroupLists());
    form.twoGroupGrid()->ShowReplacedList(0);
    form.twoGroupGrid()->ShowReplacedList(1);
    QLineEdit* box = form.twoGroupGrid()->box(1, 0);
    int k = 0;
    for (auto _ : state) {
        box->setText((k % 2) ? QStringLiteral("12.5") : QStringLiteral("12.75"));
        ++k;
    }
}
BENCHMARK_CAPTURE(KeystrokeInTheMainWindow, paired_t, vz::kPairedT)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KeystrokeInTheMainWindow, correlation, vz::kCorrelation)->Unit(benchmark::kMicrosecond);

}  // namespace
