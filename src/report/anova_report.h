#pragma once
// The report of the one-way analysis of variance of three groups with its pairwise comparisons:
// from the three raw-data lists or from the nine typed summaries. The summary figures (F, Welch's
// ANOVA, the q test's exact P, Tukey's HSD, the Bonferroni LSD-t) come at once; the figures from the
// values (medians and quartiles, Shapiro–Wilk, Levene, Brown–Forsythe, Kruskal–Wallis, the box
// plots) from a worker, "计算中…" until then.

#include <array>
#include <span>
#include <string>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/measurement/anova.h"
#include "stats/measurement/anova_exact.h"

namespace vz {

struct AnovaReportData {
    std::array<std::string, kAnovaGroups> names;  // empty: "第1组" .. ("Group 1" ..)
    std::array<SampleSummary, kAnovaGroups> summaries;
    AnovaFCaptions panel_f;                          // the panel's F line (its table verdict)
    PairwiseCaptions panel_pairs;                    // the panel's comparison lines (q-test lines carry a verdict)
    AnovaExact exact;                                // ComputeAnovaExact of the summaries and the panel's lines
    bool has_raw_data = false;                       // the groups are values in the lists, not typed summaries
    bool raw_pending = false;                        // the figures from the values are still being computed
    std::array<BoxPlotFigures, kAnovaGroups> boxes;  // from the values
};

struct AnovaRawFigures {
    AnovaExact exact;
    std::array<BoxPlotFigures, kAnovaGroups> boxes;
    bool cancelled = false;
};
AnovaRawFigures ComputeAnovaRawFigures(const std::array<SampleSummary, kAnovaGroups>& summaries,
                                       const AnovaTableLines& lines,
                                       const std::array<std::span<const double>, kAnovaGroups>& values,
                                       const CancelCheck& cancelled);

ReportDocument BuildAnovaReport(const AnovaReportData& data, ReportLanguage language = ReportLanguage::kChinese);
// Box plots of the three groups (kNone without values or while they are pending).
ReportPlot BuildAnovaPlot(const AnovaReportData& data, ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
