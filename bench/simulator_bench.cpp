// The simulator: whole runs of the generator (draws, mean and SD adjustment, output text), the
// time a stop takes to end a run, and a run through the window including showing its output.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/simulator_window.h"
#include "simulator/normal_generator.h"

namespace {

vz::SimulationPlan Plan(const char* mean, const char* sd, const char* count, const char* decimals) {
    return *vz::CheckSimulationInputs({mean, sd, count, decimals, "", ""}).plan;
}

void RunPlan(benchmark::State& state, const vz::SimulationPlan& plan) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const vz::SimulationResult result = vz::RunSimulation(plan, seed++, [] { return false; });
        if (result.outcome != vz::SimulationOutcome::kDone) state.SkipWithError("request not reached");
        benchmark::DoNotOptimize(result.output.data());
    }
}

void BM_Run32767ValuesSixDecimals(benchmark::State& state) {
    RunPlan(state, Plan("50.000000", "5.000000", "32767", "6"));
}
BENCHMARK(BM_Run32767ValuesSixDecimals)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_Run1000ValuesTwoDecimals(benchmark::State& state) { RunPlan(state, Plan("50.00", "5.00", "1000", "2")); }
BENCHMARK(BM_Run1000ValuesTwoDecimals)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_RunAMillionValues(benchmark::State& state) { RunPlan(state, Plan("50.000000", "5.000000", "1000000", "6")); }
BENCHMARK(BM_RunAMillionValues)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// From setting the stop flag to the end of the worker, with the stop coming 20 ms into a run of a
// million values.
void BM_StopLatency(benchmark::State& state) {
    const vz::SimulationPlan plan = Plan("50.000000", "5.000000", "1000000", "6");
    for (auto _ : state) {
        state.PauseTiming();
        std::atomic<bool> stop{false};
        std::thread worker([&] { vz::RunSimulation(plan, 3, [&] { return stop.load(std::memory_order_relaxed); }); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.ResumeTiming();
        stop = true;
        worker.join();
    }
}
BENCHMARK(BM_StopLatency)->Unit(benchmark::kMicrosecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly();

// Through the window: the click, the run on the worker, and the output shown in the box.
void BM_WindowRun(benchmark::State& state) {
    vz::SimulatorWindow form;
    form.findChild<QLineEdit*>("Text1")->setText("50.000000");
    form.findChild<QLineEdit*>("Text2")->setText("5.000000");
    form.findChild<QLineEdit*>("Text3")->setText(QString::number(state.range(0)));
    form.findChild<QComboBox*>("Combo1")->setEditText("6");
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&form, &vz::SimulatorWindow::generationFinished, &loop, &QEventLoop::quit);
        form.GenerateSimulatedData();
        loop.exec();
    }
}
BENCHMARK(BM_WindowRun)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_WindowRun)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
