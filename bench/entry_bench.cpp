// A keystroke in a group of 1,000,000 rows: storing the row and recomputing the group summary,
// first in the pure layer, then through the real entry box of the main window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <vector>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "entry/group_summary.h"
#include "entry/sample_list.h"

namespace {

constexpr int kRows = 1'000'000;

std::vector<std::string> MillionValues() {
    std::vector<std::string> texts;
    texts.reserve(kRows);
    for (int i = 0; i < kRows; ++i) texts.push_back(std::to_string(1000 + i % 997) + "." + std::to_string(i % 10));
    return texts;
}

void BM_StoreAndSummarise(benchmark::State& state) {
    vz::SampleList list;
    list.Assign(MillionValues());
    int k = 0;
    for (auto _ : state) {
        list.Set(static_cast<std::size_t>(k % 10), (k % 2) ? "12.5" : "12.75");
        benchmark::DoNotOptimize(vz::ComputeGroupSummary(list.sums()));
        ++k;
    }
}
BENCHMARK(BM_StoreAndSummarise);

void BM_KeystrokeInTheMainWindow(benchmark::State& state) {
    vz::MainWindow form;
    form.twoGroupLists().list(0).Assign(MillionValues());
    form.twoGroupGrid()->ShowReplacedList(0);
    QLineEdit* box = form.twoGroupGrid()->box(0, 0);
    int k = 0;
    for (auto _ : state) {
        // One keystroke: the box's text changes, the row is stored, the summary boxes refreshed.
        box->setText((k % 2) ? QStringLiteral("12.5") : QStringLiteral("12.75"));
        ++k;
    }
}
BENCHMARK(BM_KeystrokeInTheMainWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
