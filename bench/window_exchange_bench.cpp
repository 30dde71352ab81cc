// Import, export and paste of 1,000,000 rows x 2 groups through the real main window, timed as the
// user sees them: from the moment the file dialog is accepted (or the paste item clicked) until
// the captions are shown (import, paste) or the success notice comes up (export; return_ms: until
// the window takes input again while the export writes on). Beside each, gnumeric's ssconvert
// doing the same conversion on the same data in the same run. Each iteration is timed on its own;
// the counters give the median and the program's peak resident memory so far (run one benchmark
// per process to read its own peak).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/exchange_runner.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "app/user_prompts.h"
#include "exchange/workbook.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kRows = 1'000'000;

// Values as people type them: up to four decimals, some negative (the exchange benchmark's data).
std::vector<vz::WorkbookColumn> Groups() {
    std::vector<vz::WorkbookColumn> groups(2, vz::WorkbookColumn(kRows));
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t r = 0; r < kRows; ++r)
            groups[c][r] = std::to_string(static_cast<long long>((r * 7919 + c * 104729) % 200000) - 100000) + "." +
                           std::to_string((r * 31 + c) % 10000);
    return groups;
}

std::string ScratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("vizezuv-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// The dialogs answered at once; the moment of the answer is when the user's wait begins.
class BenchPrompts final : public vz::UserPrompts {
public:
    QString path;
    Clock::time_point accepted;
    QStringList notices;

    vz::FileChoice SaveFile(QWidget*, const QString&, const QString&, const QStringList&, vz::TypedName) override {
        accepted = Clock::now();
        return {path, 1};
    }
    QString OpenFile(QWidget*, const QString&, const QString&, const QStringList&) override {
        accepted = Clock::now();
        return path;
    }
    void Notice(QWidget*, const QString&, const QString& text) override { notices << text; }
    bool Ask(QWidget*, const QString&, const QString&) override { return true; }
};

struct Window {
    vz::MainWindow form;
    std::shared_ptr<BenchPrompts> prompts = std::make_shared<BenchPrompts>();
    Window() {
        form.SetReportShown(false);
        form.SetUserPrompts(prompts);
        form.show();
        QApplication::processEvents();
    }
    void Trigger(const char* action) { form.findChild<QAction*>(QString::fromUtf8(action))->trigger(); }
    // Until every pending paint and timer of this pass has run: the captions are on the screen.
    static void Settle() { QApplication::processEvents(); }
    // Until the export, which returns at once and writes on its worker thread, has ended and
    // brought up its notice.
    void AwaitExchange() {
        while (form.exchangeRunner()->running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The resident memory now, from /proc/self/statm.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The median, the peak resident memory of the program so far and the resident memory after the
// last iteration (the million rows held).
void Report(benchmark::State& state, const std::vector<double>& times_ms) {
    state.counters["median_ms"] = Median(times_ms);
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["held_MB"] = ResidentMegabytes();
}

// The workbook the window imports, written by a child process so that what writing it takes never
// counts in this program's peak memory.
std::string WriteGroups(const std::string& name) {
    const std::string path = ScratchPath(name);
    const pid_t child = fork();
    if (child == 0) {
        const auto groups = Groups();
        const std::vector<const vz::WorkbookColumn*> columns = {&groups[0], &groups[1]};
        _exit(vz::WriteWorkbook(path, vz::WorkbookFormat::kXlsx, columns).ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? path : std::string();
}

// The first group as the clipboard holds it after a copy from a spreadsheet: a line per value.
QString ClipboardLines() {
    std::string text;
    text.reserve(kRows * 14);
    for (std::size_t r = 0; r < kRows; ++r)
        text.append(std::to_string(static_cast<long long>((r * 7919) % 200000) - 100000))
            .append(".")
            .append(std::to_string((r * 31) % 10000))
            .append("\r\n");
    return QString::fromStdString(text);
}

// emptied 0: each import replaces the last one's million rows, which the undo history keeps (the
// rows shown and the last step are held while the new ones are read); 1: a method switch has
// emptied the groups first (not timed; the history keeps the rows it emptied). pane 1: with the
// report pane open (its slow part, on the whole million rows, follows each import).
void BM_WindowImport(benchmark::State& state) {
    const std::string path = WriteGroups("import.xlsx");
    Window window;
    window.form.SetReportShown(state.range(1) != 0);
    window.prompts->path = QString::fromStdString(path);
    state.counters["window_MB"] = ResidentMegabytes();
    std::vector<double> times;
    double first_peak = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            window.form.SwitchMethod(vz::kTwoSampleT);
            state.ResumeTiming();
        }
        window.Trigger("导入");
        Window::Settle();
        const std::chrono::duration<double, std::milli> took = Clock::now() - window.prompts->accepted;
        state.SetIterationTime(took.count() / 1e3);
        times.push_back(took.count());
        if (times.size() == 1) first_peak = PeakMegabytes();
    }
    if (!window.prompts->notices.isEmpty() ||
        window.form.twoGroupLists().list(1).sums().count() != static_cast<std::int64_t>(kRows))
        state.SkipWithError("the import failed");
    Report(state, times);
    // The peak of the program once it holds its first million rows a group (the rows imported into
    // a window just opened), before later imports keep earlier rows for undo.
    state.counters["first_peak_MB"] = first_peak;
    std::filesystem::remove(path);
}

void BM_WindowExport(benchmark::State& state) {
    const std::string from = WriteGroups("export-from.xlsx");
    const std::string to = ScratchPath("export.xlsx");
    Window window;
    window.prompts->path = QString::fromStdString(from);
    window.Trigger("导入");
    window.prompts->path = QString::fromStdString(to);
    std::vector<double> times, returns;
    for (auto _ : state) {
        window.Trigger("导出");
        // The window takes input again: the groups have been taken and the export writes on.
        returns.push_back(std::chrono::duration<double, std::milli>(Clock::now() - window.prompts->accepted).count());
        window.AwaitExchange();
        Window::Settle();
        const std::chrono::duration<double, std::milli> took = Clock::now() - window.prompts->accepted;
        state.SetIterationTime(took.count() / 1e3);
        times.push_back(took.count());
    }
    if (window.prompts->notices.size() != static_cast<qsizetype>(state.iterations()) ||
        window.prompts->notices.back() != QStringLiteral("文件导出成功！"))
        state.SkipWithError("the export failed");
    Report(state, times);
    state.counters["return_ms"] = Median(returns);
    std::filesystem::remove(from);
    std::filesystem::remove(to);
}

void BM_WindowPaste(benchmark::State& state) {
    QGuiApplication::clipboard()->setText(ClipboardLines());
    Window window;
    QAction* paste = window.form.findChild<QAction*>(QStringLiteral("粘贴第1组数据"));
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        paste->trigger();
        Window::Settle();
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        state.SetIterationTime(took.count() / 1e3);
        times.push_back(took.count());
    }
    if (window.form.twoGroupLists().list(0).sums().count() != static_cast<std::int64_t>(kRows))
        state.SkipWithError("the paste failed");
    Report(state, times);
}

// ssconvert converting `from` to `to`, timed per iteration.
void TimeSsconvert(benchmark::State& state, const std::string& from, const std::string& to) {
    if (std::system("command -v ssconvert >/dev/null 2>&1") != 0) {
        state.SkipWithError("ssconvert is not installed");
        return;
    }
    const std::string command = "ssconvert '" + from + "' '" + to + "' >/dev/null 2>&1";
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("ssconvert failed");
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        state.SetIterationTime(took.count() / 1e3);
        times.push_back(took.count());
    }
    state.counters["median_ms"] = Median(times);
    std::filesystem::remove(to);
}

std::string WriteCsv(const std::string& name, int columns) {
    const std::string path = ScratchPath(name);
    const pid_t child = fork();
    if (child == 0) {
        const auto groups = Groups();
        std::FILE* out = std::fopen(path.c_str(), "w");
        for (std::size_t r = 0; r < kRows; ++r) {
            std::fputs(groups[0][r].c_str(), out);
            if (columns == 2) std::fprintf(out, ",%s", groups[1][r].c_str());
            std::fputc('\n', out);
        }
        _exit(std::fclose(out) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return path;
}

// The same workbook the window imports, read by ssconvert and written out as CSV.
void BM_SsconvertXlsxToCsv(benchmark::State& state) {
    const std::string from = WriteGroups("ss-import.xlsx");
    TimeSsconvert(state, from, from + ".csv");
    std::filesystem::remove(from);
}

// The same groups written by ssconvert from CSV into an .xlsx workbook.
void BM_SsconvertCsvToXlsx(benchmark::State& state) {
    const std::string from = WriteCsv("ss-export.csv", 2);
    TimeSsconvert(state, from, ScratchPath("ss-export.xlsx"));
    std::filesystem::remove(from);
}

// The pasted text, one value a line, read by ssconvert as a text file and written out as CSV.
void BM_SsconvertLinesToCsv(benchmark::State& state) {
    const std::string from = WriteCsv("ss-paste.txt", 1);
    TimeSsconvert(state, from, from + ".csv");
    std::filesystem::remove(from);
}

void Args(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7); }
void SsconvertArgs(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

BENCHMARK(BM_WindowImport)->Apply(Args)->ArgNames({"emptied", "pane"})->Args({0, 0})->Args({1, 0})->Args({0, 1});
BENCHMARK(BM_SsconvertXlsxToCsv)->Apply(SsconvertArgs);
BENCHMARK(BM_WindowExport)->Apply(Args);
BENCHMARK(BM_SsconvertCsvToXlsx)->Apply(SsconvertArgs);
BENCHMARK(BM_WindowPaste)->Apply(Args);
BENCHMARK(BM_SsconvertLinesToCsv)->Apply(SsconvertArgs);

}  // namespace
