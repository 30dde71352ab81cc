#pragma once
// The report of linear correlation and regression over the complete pairs of the two-group grid
// (X the first group, Y the second): Pearson's r, the line and their exact figures at once;
// Spearman's rank correlation, the medians and quartiles and the scatter from a worker, "计算中…"
// until then.

#include <array>
#include <string>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/exact_inputs.h"
#include "stats/measurement/correlation.h"
#include "stats/measurement/correlation_exact.h"
#include "stats/order_statistics.h"

namespace vz {

struct CorrelationReportData {
    std::array<std::string, 2> names;  // X, Y; empty: "第1组", "第2组" ("Group 1", "Group 2")
    // X and Y over the complete pairs (SummaryFromSums of pair_sums().x() and .y()).
    std::array<SampleSummary, 2> summaries;
    CorrelationCaptions panel;  // the panel's captions (its judgement is the table verdict)
    CorrelationExact exact;     // ComputeCorrelationExact of the pair sums and the panel's judgement
    bool raw_pending = false;   // the figures from the pairs are still being computed
    // From the pairs:
    SpearmanExact spearman;
    std::array<Quartiles, 2> quartiles;
    ScatterFigures scatter;
};

// What the worker computes from the complete pairs (CollectCompletePairs of the grid).
struct CorrelationRawFigures {
    SpearmanExact spearman;
    std::array<Quartiles, 2> quartiles;
    ScatterFigures scatter;
    bool cancelled = false;
};
CorrelationRawFigures ComputeCorrelationRawFigures(const CompletePairs& pairs, const CancelCheck& cancelled);

ReportDocument BuildCorrelationReport(const CorrelationReportData& data,
                                      ReportLanguage language = ReportLanguage::kChinese);
// The scatter with the fitted line and its 95% confidence band at kBandSamples x values from the
// least to the largest X (RegressionBandAt); kNone without pairs or while pending.
ReportPlot BuildCorrelationPlot(const CorrelationReportData& data, ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
