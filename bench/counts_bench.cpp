// One keystroke in each count-data grid of the main window: the box filtered, the totals and the
// panel recomputed; and the pure computations alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "app/main_window.h"
#include "app/methods.h"
#include "stats/counts/fourfold_chi_square.h"
#include "stats/counts/rank_sum_ridit.h"
#include "stats/counts/rxc_chi_square.h"

namespace {

void BM_FourfoldChiSquare(benchmark::State& state) {
    const vz::FourfoldCells cells = vz::ReadFourfoldCells({"20", "10", "15", "25"});
    for (auto _ : state) benchmark::DoNotOptimize(vz::FourfoldChiSquare(cells));
}
BENCHMARK(BM_FourfoldChiSquare);

void BM_RxCChiSquare(benchmark::State& state) {
    const std::array<double, 12> x = {40, 30, 20, 10, 30, 30, 30, 10, 20, 30, 40, 10};
    for (auto _ : state) benchmark::DoNotOptimize(vz::RxCChiSquare(x));
}
BENCHMARK(BM_RxCChiSquare);

void BM_RankSumRidit(benchmark::State& state) {
    const std::array<double, 8> f = {5, 10, 8, 2, 12, 8, 4, 1};
    for (auto _ : state) benchmark::DoNotOptimize(vz::RankSumRidit(f));
}
BENCHMARK(BM_RankSumRidit);

// A keystroke in the first box of the method's grid, alternating between two texts.
void KeystrokeIn(benchmark::State& state, int method, const char* box_name) {
    vz::MainWindow form;
    form.SwitchMethod(method);
    auto* box = form.findChild<QLineEdit*>(QLatin1String(box_name));
    int k = 0;
    for (auto _ : state) box->setText((k++ % 2) ? QStringLiteral("12") : QStringLiteral("125"));
}
void BM_KeystrokeFourfold(benchmark::State& state) { KeystrokeIn(state, vz::kFourfoldChiSquare, "Text11(0)"); }
void BM_KeystrokeRxC(benchmark::State& state) { KeystrokeIn(state, vz::kRxCChiSquare, "Text111(0)"); }
void BM_KeystrokeGraded(benchmark::State& state) { KeystrokeIn(state, vz::kRankSumRidit, "Text12(0)"); }
BENCHMARK(BM_KeystrokeFourfold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeRxC)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeGraded)->Unit(benchmark::kMicrosecond);

}  // namespace
