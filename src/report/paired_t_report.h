#pragma once
// The report of the paired t-test over the complete pairs of the two-group grid: the t-test of the
// differences at once; the figures from the values (medians and quartiles, Shapiro–Wilk of the
// differences, the Wilcoxon signed-rank test, the plot) from a worker, "计算中…" until then.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/measurement/correlation_exact.h"
#include "stats/measurement/paired_exact.h"
#include "stats/measurement/paired_t.h"

namespace vz {

struct PairedReportData {
    std::array<std::string, 2> names;  // empty: "第1组", "第2组" ("Group 1", "Group 2")
    // Each group over the complete pairs (SummaryFromSums of pair_sums().x() and .y()), and the
    // differences first − second (SummaryFromSums of difference_sums()).
    std::array<SampleSummary, 2> groups;
    SampleSummary differences;
    PairedTCaptions panel;     // the panel's captions (its result line's table verdict)
    PairedExact exact;         // ComputePairedExact of the differences and the panel's line
    bool raw_pending = false;  // the figures from the values are still being computed
    // From the values:
    std::array<Quartiles, 2> group_quartiles;
    BoxPlotFigures difference_box;
    std::vector<std::array<double, 2>> pairs;  // every complete pair, when there are at most kBeforeAfterLimit
};

// What the worker computes from the complete pairs (CollectCompletePairs of the grid).
struct PairedRawFigures {
    PairedExact exact;
    std::array<Quartiles, 2> group_quartiles;
    BoxPlotFigures difference_box;
    std::vector<std::array<double, 2>> pairs;
    bool cancelled = false;
};
PairedRawFigures ComputePairedRawFigures(const SampleSummary& differences, std::string_view panel_line,
                                         const CompletePairs& pairs, const CancelCheck& cancelled);

ReportDocument BuildPairedReport(const PairedReportData& data, ReportLanguage language = ReportLanguage::kChinese);
// Up to kBeforeAfterLimit pairs each pair's line from the first to the second value; beyond, the
// differences with their mean and its 95% CI. kNone without pairs or while pending.
ReportPlot BuildPairedPlot(const PairedReportData& data, ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
