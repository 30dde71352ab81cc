// The rank-sum and Ridit report through the real statistics. R's figures, with
// x <- rep(1:4, treatment) and y <- rep(1:4, control):
//   wilcox.test(x, y, exact = FALSE, correct = FALSE)  the panel's z (|qnorm(p / 2)|) and P
//   abs(W - n1 n2 / 2) / sqrt(n1 n2 (N + 1) / 12)     z without the tie correction
//   wilcox.test(x, y, exact = FALSE)                   tie and continuity corrected
//   r <- (cumsum(C) - C / 2) / N; mean ridits m ± qnorm(.975) / sqrt(12 n);
//   abs(m1 - m2) / sqrt(1 / (12 n1) + 1 / (12 n2))     the Ridit z
// (as tests/stats/counts/rank_sum_exact_test.cpp computes them).

#include "report/rank_sum_report.h"

#include <gtest/gtest.h>

#include "report_test_support.h"
#include "stats/counts/whole_counts.h"

namespace vz {
namespace {

RankSumReportData FromGrid(const std::array<double, 8>& boxes) {
    RankSumReportData data;
    data.panel = RankSumRidit(boxes);
    if (const auto counts = WholeCounts(boxes)) {
        data.counts.emplace();
        std::copy(counts->begin(), counts->end(), data.counts->begin());
        const std::span<const std::int64_t> all(*counts);
        data.exact = ComputeRankSumExact(all.first(kGrades), all.last(kGrades), data.panel.rank_sum_judgement,
                                         data.panel.ridit_judgement);
    }
    return data;
}

TEST(RankSumReport, ThePanelsWorkedExample) {
    // 5, 10, 8, 2 against 12, 8, 4, 1: W 415; z 2.095951653 (P 0.03608647992), without the tie
    // correction 1.988792125 (P 0.04672415233), with the continuity correction 2.085727499 (P
    // 0.03700331402); Ridit z 2.008581589 (P 0.04458152543), mean ridits 0.582 (0.4688414266,
    // 0.6951585734) and 0.418 (0.3048414266, 0.5311585734); 415 / 625 = 0.664
    const RankSumReportData data = FromGrid({5, 10, 8, 2, 12, 8, 4, 1});
    const ReportDocument doc = BuildRankSumReport(data);
    EXPECT_EQ(doc.heading, "等级资料秩和检验及 Ridit 分析");
    ASSERT_EQ(doc.tables.size(), 2u);
    const TextRows table1 = {
        {"组别", "（+）", "（++）", "（+++）", "（++++）", "合计"},
        {"试验组", "5 (20.0%)", "10 (40.0%)", "8 (32.0%)", "2 (8.0%)", "25"},
        {"对照组", "12 (48.0%)", "8 (32.0%)", "4 (16.0%)", "1 (4.0%)", "25"},
        {"合计", "17 (34.0%)", "18 (36.0%)", "12 (24.0%)", "3 (6.0%)", "50"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    const TextRows table2 = {
        {"检验方法", "统计量", "P", "效应量", "95%CI"},
        {"Wilcoxon 秩和检验（相同秩校正，面板所示）", "z = 2.0960", "0.036", "", ""},
        {"Wilcoxon 秩和检验（未作相同秩校正）", "z = 1.9888", "0.047", "", ""},
        {"Wilcoxon 秩和检验（相同秩及连续性校正）", "z = 2.0857", "0.037", "", ""},
        {"Ridit 分析（面板所示）", "z = 2.0086", "0.045", "", ""},
        {"试验组平均 Ridit", "", "", "R̄ = 0.5820", "0.4688～0.6952"},
        {"对照组平均 Ridit", "", "", "R̄ = 0.4180", "0.3048～0.5312"},
        {"优势概率", "", "", "PS = 0.6640", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(),
              "注：等级由低到高排列；Ridit 以两组合计为标准组；优势概率为试验组等级高于对照组的概率（等级相同计 1/2），即 "
              "U/(n1n2)，U = 415.0。");
    EXPECT_TRUE(doc.checks.empty());
    EXPECT_EQ(doc.paragraph.PlainText(),
              "试验组与对照组的等级分布差异有统计学意义（秩和检验 z = 2.10，P = 0.036；Ridit 分析 z = 2.01，P = 0.045）；"
              "试验组平均 Ridit 为 0.58（95%CI：0.47～0.70），对照组为 0.42（95%CI：0.30～0.53）；试验组等级高于对照组的概率为 0.66。");
    ExpectNoNumberLeaks(doc);

    const ReportPlot plot = BuildRankSumPlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kStackedPercentBars);
    EXPECT_EQ(plot.categories, (std::vector<std::string>{"试验组", "对照组"}));
    ASSERT_EQ(plot.series.size(), 4u);
    EXPECT_EQ(plot.series[0].percents, (std::vector<double>{20, 48}));
    EXPECT_EQ(plot.series[3].counts, (std::vector<std::int64_t>{2, 1}));
}

TEST(RankSumReport, ZJustBeyondTheExactCriticalValue) {
    // 0, 0, 4 against 4, 8, 9: W 66, wilcox.test(x, y, exact = FALSE, correct = FALSE)$p.value =
    // 0.04999768028, |z| = 1.9599838302 below the panel's 1.96 but beyond qnorm(.975) =
    // 1.95996398454; the Ridit z 1.8142 stays below both.
    const ReportDocument doc = BuildRankSumReport(FromGrid({0, 0, 4, 0, 4, 8, 9, 0}));
    EXPECT_EQ(PlainTable(doc.tables[0])[0], (std::vector<std::string>{"组别", "（+）", "（++）", "（+++）", "合计"}));
    const std::vector<std::string> checks = {
        "秩和检验与 Ridit 分析的结论不一致，建议以秩和检验为准（Ridit 分析的标准误按均匀分布近似）。",
        "秩和检验：面板按界值表的判断“p > 0.05”与精确概率（P = 0.049998）不一致：面板所用的界值 1.96 是舍入后的值，"
        "精确界值为 1.959964。应以精确 P 值为准。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
}

TEST(RankSumReport, EmptyAndDegenerateGrades) {
    EXPECT_EQ(BuildRankSumReport(FromGrid({5, 10, 8, 2, 0, 0, 0, 0})).empty_reason, "请输入两组各等级的例数");
    EXPECT_EQ(BuildRankSumReport(FromGrid({5, 1.5, 8, 2, 1, 1, 1, 1})).empty_reason, "各格须为例数（非负整数）");
    const ReportDocument one_grade = BuildRankSumReport(FromGrid({5, 0, 0, 0, 7, 0, 0, 0}));
    EXPECT_EQ(one_grade.empty_reason, "全部病例在同一等级，无法比较两组的等级分布");
    ASSERT_EQ(one_grade.tables.size(), 1u);
    EXPECT_EQ(PlainTable(one_grade.tables[0])[1], (std::vector<std::string>{"试验组", "5 (100.0%)", "5"}));
    ExpectNoNumberLeaks(one_grade);
}

}  // namespace
}  // namespace vz
