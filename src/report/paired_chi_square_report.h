#pragma once
// The report of the paired (McNemar) chi-square test of a fourfold table of pairs: the table with
// the rows' percentages and the discordant pairs, McNemar's chi-square both ways, the exact
// binomial test, Cohen's kappa and the odds ratio of the discordant pairs. O(1): nothing pending.

#include <array>
#include <optional>
#include <string>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/counts/paired_chi_square_exact.h"

namespace vz {

struct PairedChiSquareReportData {
    // The grid's rows are the result after treatment, its columns the result before. Empty: "治疗后",
    // "治疗前", "（+）", "（-）" ("After", "Before", " (+)", " (-)").
    std::string row_name;
    std::string column_name;
    std::array<std::string, 2> results;
    std::optional<FourfoldCounts> counts;  // WholeFourfoldCounts of the grid; nullopt: a cell is no count
    PairedChiSquareCaptions panel;         // the panel's captions (its judgement is the table verdict)
    PairedChiSquareExact exact;            // ComputePairedChiSquareExact(counts, panel.judgement)
};

ReportDocument BuildPairedChiSquareReport(const PairedChiSquareReportData& data,
                                          ReportLanguage language = ReportLanguage::kChinese);
// Grouped bars: for each row (after) the percentage of each column (before).
ReportPlot BuildPairedChiSquarePlot(const PairedChiSquareReportData& data,
                                    ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
