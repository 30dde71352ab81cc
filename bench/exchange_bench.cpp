// Workbook export and import of the sizes the program promises: 1,000,000 rows x 2 columns as
// .xlsx (numbers; numbers beside a group label in every row; numbers beside a distinct text in
// every row) and 65,536 rows x 3 columns as .xls, and the paste of a 1,000,000-line clipboard text.
// Beside each, gnumeric's ssconvert on the same data (the workbook to CSV for the imports, CSV to
// the workbook for the exports), so the figures can be read side by side (skipped when ssconvert
// is missing).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/group_clipboard.h"
#include "exchange/workbook.h"

namespace {

using vz::WorkbookColumn;
using vz::WorkbookFormat;

// Values as people type them: up to four decimals, some negative.
std::vector<WorkbookColumn> Groups(std::size_t rows, std::size_t columns) {
    std::vector<WorkbookColumn> groups(columns, WorkbookColumn(rows + 14));
    for (std::size_t c = 0; c < columns; ++c)
        for (std::size_t r = 0; r < rows; ++r)
            groups[c][r] = std::to_string(static_cast<long long>((r * 7919 + c * 104729) % 200000) - 100000) + "." +
                           std::to_string((r * 31 + c) % 10000);
    return groups;
}

std::string ScratchPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("vizezuv-bench-") + std::to_string(getpid()) + "-" + name))
        .string();
}

enum class Texts { kNone, kLabels, kDistinct };

struct Case {
    const char* name;
    std::size_t rows;
    std::size_t columns;
    WorkbookFormat format;
    Texts texts = Texts::kNone;  // what the last column holds instead of numbers
};
constexpr Case kXlsx{"1000000x2.xlsx", 1'000'000, 2, WorkbookFormat::kXlsx};
constexpr Case kXlsxLabels{"1000000x2-labels.xlsx", 1'000'000, 2, WorkbookFormat::kXlsx, Texts::kLabels};
constexpr Case kXlsxDistinct{"1000000x2-distinct.xlsx", 1'000'000, 2, WorkbookFormat::kXlsx, Texts::kDistinct};
constexpr Case kXls{"65536x3.xls", 65'536, 3, WorkbookFormat::kXls};

// The groups of a case: numbers, the last column a group label ("治疗组", "对照组") or a distinct
// text ("样本123") in every row where the case asks for texts.
std::vector<WorkbookColumn> CaseGroups(const Case& c) {
    std::vector<WorkbookColumn> groups = Groups(c.rows, c.columns);
    if (c.texts != Texts::kNone)
        for (std::size_t r = 0; r < c.rows; ++r)
            groups.back()[r] = c.texts == Texts::kLabels ? (r % 2 ? "对照组" : "治疗组") : "样本" + std::to_string(r);
    return groups;
}

void Export(benchmark::State& state, const Case& c) {
    const auto groups = CaseGroups(c);
    std::vector<const WorkbookColumn*> pointers;
    for (const auto& g : groups) pointers.push_back(&g);
    const std::string path = ScratchPath(c.name);
    for (auto _ : state) {
        if (!vz::WriteWorkbook(path, c.format, pointers).ok) state.SkipWithError("export failed");
    }
    std::filesystem::remove(path);
}

void Import(benchmark::State& state, const Case& c) {
    const auto groups = CaseGroups(c);
    std::vector<const WorkbookColumn*> pointers;
    for (const auto& g : groups) pointers.push_back(&g);
    const std::string path = ScratchPath(c.name);
    vz::WriteWorkbook(path, c.format, pointers);
    for (auto _ : state) {
        const vz::ImportedSheet sheet = vz::ReadWorkbook(path, static_cast<int>(c.columns));
        if (sheet.used_rows != c.rows) state.SkipWithError("import failed");
    }
    std::filesystem::remove(path);
}

// Times ssconvert converting `from` to `to` once per iteration, then removes both files.
void TimeSsconvert(benchmark::State& state, const std::string& from, const std::string& to) {
    const std::string command = "ssconvert '" + from + "' '" + to + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("ssconvert failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove(from);
    std::filesystem::remove(to);
}

bool HaveSsconvert(benchmark::State& state) {
    if (std::system("command -v ssconvert >/dev/null 2>&1") == 0) return true;
    state.SkipWithError("ssconvert is not installed");
    return false;
}

// gnumeric's ssconvert converting the same workbook to CSV.
void Ssconvert(benchmark::State& state, const Case& c) {
    if (!HaveSsconvert(state)) return;
    const auto groups = Groups(c.rows, c.columns);
    std::vector<const WorkbookColumn*> pointers;
    for (const auto& g : groups) pointers.push_back(&g);
    const std::string path = ScratchPath(c.name);
    vz::WriteWorkbook(path, c.format, pointers);
    TimeSsconvert(state, path, path + ".csv");
}

// gnumeric's ssconvert writing the same groups from a CSV file into the workbook format.
void SsconvertExport(benchmark::State& state, const Case& c) {
    if (!HaveSsconvert(state)) return;
    const auto groups = Groups(c.rows, c.columns);
    const std::string csv = ScratchPath("groups.csv");
    std::FILE* out = std::fopen(csv.c_str(), "w");
    for (std::size_t r = 0; r < c.rows; ++r)
        for (std::size_t g = 0; g < c.columns; ++g)
            std::fprintf(out, "%s%c", groups[g][r].c_str(), g + 1 < c.columns ? ',' : '\n');
    std::fclose(out);
    TimeSsconvert(state, csv, ScratchPath(c.name));
}

void Paste(benchmark::State& state) {
    const auto groups = Groups(1'000'000, 1);
    const std::string text = vz::GroupClipboardText(groups[0]);
    for (auto _ : state) benchmark::DoNotOptimize(vz::ParseGroupClipboardText(text));
}

void Args(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(Export, xlsx_1000000x2, kXlsx)->Apply(Args);
BENCHMARK_CAPTURE(SsconvertExport, csv_to_xlsx_1000000x2, kXlsx)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Export, xlsx_1000000x2_labels, kXlsxLabels)->Apply(Args);
BENCHMARK_CAPTURE(Export, xlsx_1000000x2_distinct_texts, kXlsxDistinct)->Apply(Args);
BENCHMARK_CAPTURE(Import, xlsx_1000000x2, kXlsx)->Apply(Args);
BENCHMARK_CAPTURE(Import, xlsx_1000000x2_labels, kXlsxLabels)->Apply(Args);
BENCHMARK_CAPTURE(Import, xlsx_1000000x2_distinct_texts, kXlsxDistinct)->Apply(Args);
BENCHMARK_CAPTURE(Ssconvert, xlsx_1000000x2_to_csv, kXlsx)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Export, xls_65536x3, kXls)->Apply(Args);
BENCHMARK_CAPTURE(SsconvertExport, csv_to_xls_65536x3, kXls)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, xls_65536x3, kXls)->Apply(Args);
BENCHMARK_CAPTURE(Ssconvert, xls_65536x3_to_csv, kXls)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);
BENCHMARK(Paste)->Apply(Args);

}  // namespace
