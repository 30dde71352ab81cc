#pragma once
// The report of the fourfold (2 x 2) chi-square test: the table with the rows' percentages, the
// plain and continuity-corrected chi-square, Fisher's exact test, the odds ratio, relative risk and
// risk difference, and the check of the expected counts that says which test to report. Every
// figure is O(1): nothing is pending.

#include <array>
#include <optional>
#include <string>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/counts/fourfold_exact.h"

namespace vz {

struct FourfoldReportData {
    std::array<std::string, 2> row_names;  // empty: "试验组", "对照组" ("Treatment", "Control")
    std::array<std::string, 2> column_names;  // the grid's (+) and (−); empty: "阳性", "阴性" ("Positive", "Negative")
    std::optional<FourfoldCounts> counts;  // WholeFourfoldCounts of the grid; nullopt: a cell is no count
    FourfoldCaptions panel;                // the panel's captions (its judgement is the table verdict)
    FourfoldExact exact;                   // ComputeFourfoldExact(counts, panel.corrected, panel.judgement)
};

ReportDocument BuildFourfoldReport(const FourfoldReportData& data, ReportLanguage language = ReportLanguage::kChinese);
// Grouped bars: for each group the percentage of each result.
ReportPlot BuildFourfoldPlot(const FourfoldReportData& data, ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
