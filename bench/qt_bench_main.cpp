// The main of every benchmark program: an offscreen QApplication (some benchmarks build windows),
// then Google Benchmark.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "stats/vector_registers.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: the threads the benchmarks start must not inherit dirty vector registers.
    vz::ClearUpperVectorRegisters();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
