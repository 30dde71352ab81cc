#pragma once
// The report of the rank-sum test and Ridit analysis of two groups graded on an ordered scale: the
// table of the grades with the rows' percentages, the rank-sum z in its three forms, the Ridit z,
// the mean ridits with their 95% CIs and the probability of superiority. O(grades): nothing pending.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "report/report_document.h"
#include "report/report_plot.h"
#include "stats/counts/rank_sum_exact.h"
#include "stats/counts/rank_sum_ridit.h"

namespace vz {

inline constexpr std::size_t kGrades = 4;

struct RankSumReportData {
    std::array<std::string, 2> names;  // empty: "试验组", "对照组" ("Treatment", "Control")
    // Lowest first; empty: "（+）" .. "（++++）" ("(+)" .. "(++++)").
    std::array<std::string, kGrades> grades;
    // The eight boxes as counts, the treatment group's grades then the control group's (WholeCounts
    // of the grid); nullopt: a box is no count.
    std::optional<std::array<std::int64_t, 2 * kGrades>> counts;
    RankSumRiditCaptions panel;  // the panel's captions (its two judgements are the table verdicts)
    RankSumExact exact;          // ComputeRankSumExact of the two groups' counts and the panel's judgements
};

ReportDocument BuildRankSumReport(const RankSumReportData& data, ReportLanguage language = ReportLanguage::kChinese);
// A stacked bar per group: the percentage of each grade that has cases.
ReportPlot BuildRankSumPlot(const RankSumReportData& data, ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
