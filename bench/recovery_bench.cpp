// Undo and the recovery file at 1,000,000 rows in each of the two groups, through the real main
// window: what the interface thread spends on them (taking the data, comparing them with the last
// ones, the keystroke that follows, a method switch taken back), what the writer's thread spends
// on the file, and the memory twenty steps take.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSaveFile>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/recovery_file.h"
#include "entry/entered_data_text.h"

namespace {

constexpr int kRows = 1'000'000;

std::vector<std::string> MillionValues(int salt) {
    std::vector<std::string> texts;
    texts.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        texts.push_back(std::to_string(1000 + (i + salt) % 997) + "." + std::to_string((i + salt) % 10) + "0");
    return texts;
}

// A main window holding 1,000,000 typed-looking rows in each group of the two-group grid.
struct LoadedWindow {
    vz::MainWindow form;
    LoadedWindow() {
        for (int g = 0; g < 2; ++g) {
            form.twoGroupLists().list(g).Assign(MillionValues(g));
            form.twoGroupGrid()->ShowReplacedList(g);
        }
    }
    QLineEdit* box() const { return form.twoGroupGrid()->box(0, 0); }
};

// The heap in use, in megabytes (what the program holds, unlike the resident size, which keeps
// freed memory).
double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / 1e6; }

// The interface thread's part of an autosave tick after a keystroke: the data taken, compared with
// those taken at the last tick, and handed to the writer (whose thread writes meanwhile).
void BM_AutosaveTick(benchmark::State& state) {
    LoadedWindow w;
    QTemporaryDir folder;
    vz::RecoveryWriter writer(folder.path());
    vz::EnteredData last = w.form.CaptureData();
    int k = 0;
    for (auto _ : state) {
        w.box()->setText((k++ % 2) ? QStringLiteral("12.5") : QStringLiteral("12.75"));
        vz::EnteredData now = w.form.CaptureData();
        if (!vz::SameEnteredData(last, now)) {
            last = now;
            writer.Write(std::move(now));
        }
    }
}
BENCHMARK(BM_AutosaveTick)->Unit(benchmark::kMicrosecond);

// A keystroke alone, for comparison, and the keystroke that follows a tick: its row's piece is
// shared with the data just taken and is copied first.
void BM_Keystroke(benchmark::State& state) {
    LoadedWindow w;
    const bool after_tick = state.range(0) != 0;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vz::EnteredData taken;
        if (after_tick) taken = w.form.CaptureData();
        state.ResumeTiming();
        w.box()->setText((k++ % 2) ? QStringLiteral("12.5") : QStringLiteral("12.75"));
    }
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->ArgName("after_tick")->Unit(benchmark::kMicrosecond);

// The writer's thread: the whole text of 2,000,000 rows into a temporary file, flushed to the disk
// and renamed over the last one.
void BM_WriteRecoveryFile(benchmark::State& state) {
    LoadedWindow w;
    QTemporaryDir folder;
    const vz::EnteredData data = w.form.CaptureData();
    for (auto _ : state) {
        QSaveFile file(folder.filePath(QStringLiteral("recovery.txt")));
        file.open(QIODevice::WriteOnly);
        vz::WriteEnteredDataText(data, [&](std::string_view piece) {
            return file.write(piece.data(), static_cast<qint64>(piece.size())) == static_cast<qint64>(piece.size());
        });
        benchmark::DoNotOptimize(file.commit());
    }
}
BENCHMARK(BM_WriteRecoveryFile)->Unit(benchmark::kMillisecond);

// The next start: the file read back and the window filled from it.
void BM_ReadAndRestore(benchmark::State& state) {
    LoadedWindow w;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("recovery.txt"));
    {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        vz::WriteEnteredDataText(w.form.CaptureData(), [&](std::string_view piece) {
            return file.write(piece.data(), static_cast<qint64>(piece.size())) == static_cast<qint64>(piece.size());
        });
        file.commit();
    }
    for (auto _ : state) {
        auto data = vz::ReadRecoveryFile(path, vz::kMethodCount);
        w.form.RestoreData(std::move(*data));
    }
}
BENCHMARK(BM_ReadAndRestore)->Unit(benchmark::kMillisecond);

// A method button and 撤销: the step taken, the lists emptied, then put back and the window
// refilled and recomputed.
void BM_SwitchAndUndo(benchmark::State& state) {
    LoadedWindow w;
    for (auto _ : state) {
        w.form.SwitchMethod(vz::kPairedT);
        w.form.Undo();
    }
}
BENCHMARK(BM_SwitchAndUndo)->Unit(benchmark::kMillisecond);

// Memory: the window with 2 x 1,000,000 rows, then after twenty steps that each keep those rows
// (a method switch taken back and done again, a keystroke between), then after three pastes of
// new rows over group 2, whose replaced rows the steps keep.
void BM_MemoryOfTwentySteps(benchmark::State& state) {
    for (auto _ : state) {
        LoadedWindow w;
        const double loaded = HeapMegabytes();
        {
            vz::MainWindow empty;
            state.counters["empty_window_MB"] = HeapMegabytes() - loaded;
        }
        for (int step = 0; step < 20; ++step) {
            w.form.SwitchMethod(vz::kPairedT);
            w.form.Undo();
            w.box()->setText(QString::number(step));
        }
        const double after_switches = HeapMegabytes();
        std::string clipboard;
        for (const std::string& text : MillionValues(7)) clipboard += text + "\r\n";
        const QString pasted = QString::fromStdString(clipboard);
        for (int step = 0; step < 3; ++step) {
            QGuiApplication::clipboard()->setText(pasted);
            w.form.PasteGroup(2);
        }
        const double after_pastes = HeapMegabytes();
        state.counters["loaded_MB"] = loaded;
        state.counters["after_20_switches_MB"] = after_switches;
        state.counters["after_3_pastes_MB"] = after_pastes;
    }
}
BENCHMARK(BM_MemoryOfTwentySteps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
