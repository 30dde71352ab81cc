// The report pane open beside the main window with 1,000,000 rows in each group, through the real
// window: a keystroke (the box stored, the panel recomputed, the report's O(1) part shown on the
// next pass of the event loop), and the time from a change until the whole report, plot
// included, is shown (the pause before the slow part starts counts too). Each iteration is timed
// on its own; the counters give the median.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "app/report_pane.h"

namespace {

constexpr int kRows = 1'000'000;

std::vector<std::string> MillionValues(int shift) {
    std::vector<std::string> texts;
    texts.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        texts.push_back(std::to_string(1000 + (i * 7 + shift) % 997) + "." + std::to_string((i + shift) % 10));
    return texts;
}

// The window with the pane open, the method chosen and a million values in each of its groups,
// the report complete.
struct FilledWindow {
    vz::MainWindow form;
    explicit FilledWindow(int method, bool pane = true) {
        form.SetReportShown(pane);
        form.SwitchMethod(method);
        vz::EntryGrid* grid = method == vz::kAnova ? form.threeGroupGrid() : form.twoGroupGrid();
        for (int g = 0; g < grid->columns(); ++g) {
            if (method == vz::kAnova)
                form.anovaList(g).Assign(MillionValues(g));
            else
                form.twoGroupLists().list(g).Assign(MillionValues(g));
            grid->ShowReplacedList(g);
        }
        WaitForReport();
    }
    void WaitForReport() {
        // Asleep until the next event (a timer, the worker's result), so the worker has the processor.
        QApplication::processEvents();
        while (form.IsReportComputing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
    QLineEdit* box() {
        return (form.CurrentMethod() == vz::kAnova ? form.threeGroupGrid() : form.twoGroupGrid())->box(0, 0);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_KeystrokeWithReportPane(benchmark::State& state) {
    FilledWindow window(static_cast<int>(state.range(0)), state.range(1) != 0);
    QLineEdit* box = window.box();
    std::vector<double> times;
    int k = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // One keystroke: the box's text changes, the row is stored, the panel and the report's
        // O(1) part follow. The two values are far apart, so the report's figures change.
        box->setText((k % 2) ? QStringLiteral("12.5") : QStringLiteral("9999999.5"));
        QApplication::processEvents();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        times.push_back(took.count());
        ++k;
    }
    state.counters["median_us"] = Median(times);
    window.WaitForReport();
}

void BM_ChangeUntilTheWholeReport(benchmark::State& state) {
    FilledWindow window(static_cast<int>(state.range(0)));
    QLineEdit* box = window.box();
    std::vector<double> times;
    int k = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        box->setText((k % 2) ? QStringLiteral("12.5") : QStringLiteral("9999999.5"));
        window.WaitForReport();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1e3);
        times.push_back(took.count());
        ++k;
    }
    state.counters["median_ms"] = Median(times);
    if (window.form.reportPane()->view().document.pending) state.SkipWithError("the report is still pending");
}

constexpr int kMethods[] = {vz::kTwoSampleT, vz::kPairedT, vz::kAnova, vz::kCorrelation};

void Methods(benchmark::internal::Benchmark* b) {
    b->ArgName("method");
    for (const int method : kMethods) b->Arg(method);
}
// The keystroke with the pane open, and for comparison hidden (the window's own cost).
void MethodsAndPane(benchmark::internal::Benchmark* b) {
    b->ArgNames({"method", "pane"});
    for (const int method : kMethods)
        for (const int pane : {1, 0}) b->Args({method, pane});
}

BENCHMARK(BM_KeystrokeWithReportPane)
    ->Apply(MethodsAndPane)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK(BM_ChangeUntilTheWholeReport)->Apply(Methods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
