#pragma once
// The report of the R x C chi-square test of the 3 x 4 grid (rows and columns whose total is 0 left
// out, as the panel leaves them out): the table with the rows' percentages, Pearson's chi-square
// with Cramér's V at once, the Fisher–Freeman–Halton exact test from a worker ("计算中…" until then).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/counts/rxc_chi_square.h"
#include "stats/counts/rxc_exact.h"

namespace vz {

inline constexpr int kRxCGridRows = 3;
inline constexpr int kRxCGridColumns = 4;

struct RxCReportData {
    std::array<std::string, kRxCGridRows> row_names = {"R1", "R2", "R3"};
    std::array<std::string, kRxCGridColumns> column_names = {"C1", "C2", "C3", "C4"};
    // The twelve boxes row by row as counts (WholeCounts of the grid); nullopt: a box is no count.
    std::optional<std::array<std::int64_t, kRxCGridRows * kRxCGridColumns>> counts;
    RxCCaptions panel;  // the panel's captions (its judgement is the table verdict)
    // ComputeRxCExact(counts, 3, 4, panel.judgement, ...): at once with options.fisher = false, and
    // with the Fisher–Freeman–Halton test on the worker.
    RxCExact exact;
    bool fisher_pending = false;  // the Fisher–Freeman–Halton test is still being computed
};

ReportDocument BuildRxCReport(const RxCReportData& data, ReportLanguage language = ReportLanguage::kChinese);
// Grouped bars of the tested rows' percentages.
ReportPlot BuildRxCPlot(const RxCReportData& data, ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
