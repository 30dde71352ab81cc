#pragma once
// The main function of a benchmark program that builds windows: a QApplication on the offscreen
// platform around Google Benchmark's own run.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace vz::bench {

inline int RunWithApplication(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vz::bench
