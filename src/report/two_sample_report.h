#pragma once
// The report of the two-sample t-test: from the two-group grid's values or from the six typed
// summaries. The summary figures (Student's t, Welch's t', the F test of the variances, the effect
// sizes) come at once; the figures from the values (medians and quartiles, Shapiro–Wilk, Levene,
// Brown–Forsythe, Mann–Whitney, the box plots) come from a worker and are "计算中…" until then.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/measurement/two_sample_exact.h"
#include "stats/measurement/two_sample_t.h"

namespace vz {

struct TwoSampleReportData {
    std::array<std::string, 2> names;        // empty: "第1组", "第2组" ("Group 1", "Group 2")
    std::array<SampleSummary, 2> summaries;  // the groups' size, mean and SD, as the exact figures took them
    TwoSampleTCaptions panel;                // the panel's captions (its result line's table verdict)
    TwoSampleExact exact;                    // ComputeTwoSampleExact of the summaries and the panel's line
    bool has_raw_data = false;               // the groups are values in the grid, not typed summaries
    bool raw_pending = false;                // the figures from the values are still being computed
    std::array<BoxPlotFigures, 2> boxes;     // from the values
};

// What the worker computes from the values: the exact figures with those from the values, and the
// box plots. `cancelled` is set (and everything else empty) when the cancel check stopped it.
struct TwoSampleRawFigures {
    TwoSampleExact exact;
    std::array<BoxPlotFigures, 2> boxes;
    bool cancelled = false;
};
TwoSampleRawFigures ComputeTwoSampleRawFigures(const std::array<SampleSummary, 2>& summaries,
                                               std::string_view panel_line, std::span<const double> first,
                                               std::span<const double> second, const CancelCheck& cancelled);

ReportDocument BuildTwoSampleReport(const TwoSampleReportData& data,
                                    ReportLanguage language = ReportLanguage::kChinese);
// Box plots of the two groups (kNone without values or while they are pending).
ReportPlot BuildTwoSamplePlot(const TwoSampleReportData& data, ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
