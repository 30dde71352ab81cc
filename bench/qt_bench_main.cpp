// The main of every benchmark program: an offscreen QApplication (some benchmarks build windows),
// then Google Benchmark.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "stats/vector_registers.h"

int main(int argc, char** argv) {
    // As the program does: large blocks mapped apart and given back when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: the threads the benchmarks start must not inherit dirty vector registers.
    vz::ClearUpperVectorRegisters();
    // The windows' remembered settings, the recovery folder and every standard folder go to a
    // scratch folder, never to the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    qputenv("XDG_STATE_HOME", QFile::encodeName(settings.filePath(QStringLiteral("state"))));
    QStandardPaths::setTestModeEnabled(true);
    // The windows speak Chinese, the program's own language, whatever the machine's locale (a C or
    // POSIX locale would mean English), as the benchmarks' checks of the windows' texts expect.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
