// The paired report through the real statistics. R's figures beside each case:
//   x <- c(0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0); y <- c(1.9, 0.8, 1.1, 0.1,
//   -0.1, 4.4, 5.5, 1.6, 4.6, 3.4) d <- x - y; quantile(x, type = 6); quantile(y, type = 6); quantile(d, type = 6)
//   t.test(x, y, paired = TRUE); wilcox.test(x, y, paired = TRUE); shapiro.test(d)
//   dz <- mean(d)/sd(d); ncp_ci(dz * sqrt(10), 9) / sqrt(10)   # ncp_ci as in tests/stats/effect_size_test.cpp

#include "report/paired_t_report.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace vz {
namespace {

// When computed is false, the raw figures are treated as not yet ready. Only the exact figures are
// derived from the summaries, and raw_pending is set, which the pending test relies on.
PairedReportData FromGrid(const std::vector<std::string>& first, const std::vector<std::string>& second,
                          bool computed = true) {
    PairedSampleLists lists;
    Fill(lists.list(0), first);
    Fill(lists.list(1), second);
    PairedReportData data;
    // The differences are the first list's value minus the second's, taken only over rows where
    // both lists have a value.
    data.groups = {SummaryFromSums(lists.pair_sums().x()), SummaryFromSums(lists.pair_sums().y())};
    data.differences = SummaryFromSums(lists.difference_sums());
    data.panel = ComputePairedT(lists.difference_sums());
    if (computed) {
        const PairedRawFigures raw =
            ComputePairedRawFigures(data.differences, data.panel.result, CollectCompletePairs(lists), {});
        data.exact = raw.exact;
        data.group_quartiles = raw.group_quartiles;
        data.difference_box = raw.difference_box;
        data.pairs = raw.pairs;
    } else {
        data.exact = ComputePairedExact(data.differences, data.panel.result);
        data.raw_pending = true;
    }
    return data;
}

const std::vector<std::string> kSleep1 = {"0.7", "-1.6", "-0.2", "-1.2", "-0.1", "3.4", "3.7", "0.8", "0.0", "2.0"};
const std::vector<std::string> kSleep2 = {"1.9", "0.8", "1.1", "0.1", "-0.1", "4.4", "5.5", "1.6", "4.6", "3.4"};

// With x and y as the lists, the fifth pair is −0.1 and −0.1, a difference of 0. The signed-rank
// test leaves that pair out, and the note reports it.
TEST(PairedReport, SleepStudyAsPairs) {
    const PairedReportData data = FromGrid(kSleep1, kSleep2);
    const ReportDocument doc = BuildPairedReport(data);
    EXPECT_EQ(doc.heading, "配对 t 检验");
    ASSERT_EQ(doc.tables.size(), 2u);
    const TextRows table1 = {
        {"组别", "n", "均数±标准差", "M(Q1, Q3)"},
        {"第1组", "10", "0.7500±1.7890", "0.3500(-0.4500, 2.3500)"},
        {"第2组", "10", "2.3300±2.0022", "1.7500(0.6250, 4.4500)"},
        // mean(d) -1.58, sd(d) 1.229995483; quantile(d): -1.95, -1.3, -0.95
        {"差值（第1组−第2组）", "10", "-1.5800±1.2300", "-1.3000(-1.9500, -0.9500)"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    const TextRows table2 = {
        {"检验方法", "统计量", "ν", "P", "效应量", "95%CI"},
        // t -4.062127683, df 9, P 0.002832890197, CI -2.459885763 -0.7001142367
        {"配对 t 检验", "t = -4.0621", "9", "0.003", "差值均数 = -1.5800", "-2.4599～-0.7001"},
        // dz -1.284557563 (-2.118016514, -0.4146277564)
        {"Cohen's dz", "", "", "", "dz = -1.2846", "-2.1180～-0.4146"},
        // V = 0, P 0.009090698016 (a zero and ties: normal approximation)
        {"Wilcoxon 符号秩检验（正态近似）", "V = 0.0000", "", "0.009", "", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    // In the effect-size cell of the t-test row, "d" is the one italic run, and the cell's second
    // run is set as a subscript.
    EXPECT_EQ(ItalicRuns(doc.tables[1].rows[1][4]), std::vector<std::string>{"d"});
    EXPECT_EQ(doc.tables[1].rows[1][4].runs[1].shift, TextRun::Shift::kSubscript);
    ASSERT_EQ(doc.tables[1].notes.size(), 1u);
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(),
              "注：差值为第1组减第2组；V 为正差值的秩和，符号秩检验剔除差值为 0 的 1 对。");
    const std::vector<std::string> checks = {
        // W = 0.82987133, P = 0.03334161
        "差值的 Shapiro–Wilk 正态性检验：W = 0.8299，P = 0.033，提示偏离正态分布。",
        "差值偏离正态分布，建议采用 Wilcoxon 符号秩检验。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    EXPECT_EQ(
        doc.paragraph.PlainText(),
        "共 10 对数据，第1组均数±标准差为 0.75±1.79，第2组均数±标准差为 2.33±2.00。配对 t 检验：第1组与第2组差异有统计学意义"
        "（t = -4.06，P = 0.003），差值均数 -1.58（95%CI：-2.46～-0.70）。经 Wilcoxon 符号秩检验，差异有统计学意义"
        "（V = 0.00，P = 0.009）。");
    ExpectNoNumberLeaks(doc);

    // Ten pairs: each pair's line.
    const ReportPlot plot = BuildPairedPlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kBeforeAfter);
    ASSERT_EQ(plot.pair_lines.size(), 10u);
    EXPECT_EQ(plot.pair_lines[1], (std::array<double, 2>{-1.6, 0.8}));
    EXPECT_EQ(plot.categories, (std::vector<std::string>{"第1组", "第2组"}));
}

// The mean difference is (23 × 1.3007 − 23 × 0.6993) / 46 = 0.3007. The table's largest row below
// 45 is ν = 40, with a critical value of 2.021, so t = 2.0172 is read as p > 0.05 even though the
// exact P is 0.0497.
TEST(PairedReport, ManyPairsNearTheTablesBoundary) {
    // 46 pairs with differences 1.3007 and −0.6993 in turn: t = 2.0172 with 45 df, which the panel
    // judges by the row of 40 (2.021): p > 0.05. d <- rep(c(1.3007, -0.6993), 23); t.test(d):
    // P 0.0496681651, CI 0.0004551939166 0.6009448061; qt(0.975, 45) = 2.014103389
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (int k = 0; k < 46; ++k) {
        first.push_back(k % 2 == 0 ? "1.3007" : "-0.6993");
        second.push_back("0");
    }
    const PairedReportData data = FromGrid(first, second);
    const ReportDocument doc = BuildPairedReport(data);
    EXPECT_EQ(PlainTable(doc.tables[1])[1], (std::vector<std::string>{"配对 t 检验", "t = 2.0172", "45", "0.0497",
                                                                      "差值均数 = 0.3007", "0.0005～0.6009"}));
    EXPECT_EQ(
        doc.checks.back().PlainText(),
        "面板按界值表的判断“p > 0.05”与精确概率（P = 0.0497）不一致：界值表无 ν = 45 的行，面板取 ν = 40 行的界值 "
        "2.021，而 ν = 45 时的精确界值为 2.0141。应以精确 P 值为准。");

    // More than 30 pairs: the differences with their mean and its CI.
    const ReportPlot plot = BuildPairedPlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kPairedDifferences);
    ASSERT_EQ(plot.boxes.size(), 1u);
    EXPECT_EQ(plot.boxes[0].n, 46u);
    // Half of the differences equal −0.6993, so the first quartile is that value exactly.
    EXPECT_DOUBLE_EQ(plot.boxes[0].q1, -0.6993);
    EXPECT_NEAR(plot.mean, 0.3007, 1e-12);
    EXPECT_NEAR(plot.mean_ci.low, 0.0004551939166, 1e-9);
    EXPECT_NEAR(plot.mean_ci.high, 0.6009448060834, 1e-9);
}

TEST(PairedReport, PendingEmptyAndDegenerate) {
    // In the pending state the cells that need raw data show the in-progress text, and no plot
    // kind is chosen.
    const ReportDocument pending = BuildPairedReport(FromGrid(kSleep1, kSleep2, false));
    EXPECT_TRUE(pending.pending);
    EXPECT_EQ(PlainTable(pending.tables[0])[3][3], "计算中…");
    EXPECT_EQ(PlainTable(pending.tables[1])[3],
              (std::vector<std::string>{"Wilcoxon 符号秩检验", "计算中…", "", "计算中…", "", ""}));
    EXPECT_EQ(PlainChecks(pending), std::vector<std::string>{"差值的正态性检验计算中…"});
    // Without the Wilcoxon test the paragraph stops after the t-test.
    EXPECT_EQ(pending.paragraph.PlainText().find("Wilcoxon"), std::string::npos);
    EXPECT_EQ(BuildPairedPlot(FromGrid(kSleep1, kSleep2, false)).kind, ReportPlot::Kind::kNone);
    ExpectNoNumberLeaks(pending);

    // Rows without a partner are no pairs.
    EXPECT_EQ(BuildPairedReport(FromGrid({"1", "2"}, {"", "-"})).empty_reason, "请输入成对的两组数据");
    // Every difference the same: no t-test, the data stand.
    const ReportDocument constant = BuildPairedReport(FromGrid({"1", "2", "3"}, {"0", "1", "2"}));
    EXPECT_FALSE(constant.empty_reason.empty());
    ASSERT_EQ(constant.tables.size(), 1u);
    EXPECT_EQ(PlainTable(constant.tables[0])[3][2], "1.0000±0.0000");
    ExpectNoNumberLeaks(constant);
}

// The same report in English (APA style).
TEST(PairedReport, InEnglishTheSleepStudyAsApaWritesIt) {
    // The same data as SleepStudyAsPairs. Only the language changes: p loses its leading zero, and
    // CIs are written in square brackets.
    const ReportDocument doc = BuildPairedReport(FromGrid(kSleep1, kSleep2), ReportLanguage::kEnglish);
    EXPECT_EQ(doc.heading, "Paired t test");
    ASSERT_EQ(doc.tables.size(), 2u);
    EXPECT_EQ(PlainTable(doc.tables[0])[3], (std::vector<std::string>{"Difference (Group 1 − Group 2)", "10",
                                                                      "-1.5800±1.2300", "-1.3000(-1.9500, -0.9500)"}));
    const TextRows tests = {
        {"Test", "Statistic", "df", "p", "Effect size", "95% CI"},
        {"Paired t test", "t = -4.0621", "9", ".003", "MD = -1.5800", "[-2.4599, -0.7001]"},
        {"Cohen's dz", "", "", "", "dz = -1.2846", "[-2.1180, -0.4146]"},
        {"Wilcoxon signed-rank test (normal approximation)", "V = 0.0000", "", ".009", "", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), tests);
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(),
              "Note. Differences are Group 1 minus Group 2; MD = mean difference; V = the sum of the ranks of the "
              "positive differences; the signed-rank test leaves out the 1 pair with a difference of 0.");
    const std::vector<std::string> checks = {
        "Shapiro–Wilk test of the differences: W = 0.8299, p = .033; departs from normality.",
        "The differences depart from normality: the Wilcoxon signed-rank test is recommended.",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    EXPECT_EQ(doc.paragraph.PlainText(),
              "In 10 pairs, the mean of Group 1 (M = 0.75, SD = 1.79) differed significantly from that of Group 2 "
              "(M = 2.33, SD = 2.00), paired t test, t(9) = -4.06, p = .003, mean difference -1.58, 95% CI [-2.46, "
              "-0.70]. By the Wilcoxon signed-rank test the difference was significant, V = 0.00, p = .009.");
    ExpectNoNumberLeaks(doc);
}

}  // namespace
}  // namespace vz
