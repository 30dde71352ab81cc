// The R x C report through the real statistics. R's figures beside each case, with m the table:
//   chisq.test(m); chisq.test(m)$expected; sqrt(X2 / (n (min(dim(m)) − 1))); fisher.test(m)

#include "report/rxc_report.h"

#include <gtest/gtest.h>

#include <cmath>

#include "report/report_numbers.h"
#include "report_test_support.h"
#include "stats/counts/whole_counts.h"

namespace vz {
namespace {

// Builds the data the way the report receives it: the chi-square panel from the 12 grid boxes,
// then counts and exact figures only when WholeCounts returns counts. fisher_pending switches the
// Fisher computation off through options.fisher and marks the data pending. options is taken by
// value, so the caller's copy is untouched.
RxCReportData FromGrid(const std::array<double, 12>& boxes, bool fisher_pending = false, RxCExactOptions options = {}) {
    RxCReportData data;
    data.panel = RxCChiSquare(boxes);
    if (const auto counts = WholeCounts(boxes)) {
        data.counts.emplace();
        std::copy(counts->begin(), counts->end(), data.counts->begin());
        options.fisher = !fisher_pending;
        data.exact = ComputeRxCExact(*counts, kRxCGridRows, kRxCGridColumns, data.panel.judgement, {}, options);
        data.fisher_pending = fisher_pending;
    }
    return data;
}

// m <- matrix(c(2, 5, 8, 6, 3, 1, 9, 2, 2), 3, byrow = TRUE): X² 11.64108872, df 4, P 0.02022966735,
// V 0.3913722268, fisher.test(m)$p.value 0.01749236966; the least expected count 2.631578947.
const std::array<double, 12> kSmallTable = {2, 5, 8, 0, 6, 3, 1, 0, 9, 2, 2, 0};

// The grid is row-major with an empty fourth column. Seven of the nine expected counts are under 5
// (77.8%), so the paragraph reports the Fisher–Freeman–Halton P 0.017 rather than the chi-square P
// 0.020. The empty C4 is left out and noted.
TEST(RxCReport, SmallExpectedCountsTakeTheExactTest) {
    const RxCReportData data = FromGrid(kSmallTable);
    const ReportDocument doc = BuildRxCReport(data);
    EXPECT_EQ(doc.heading, "R×C 表 χ² 检验");
    EXPECT_FALSE(doc.pending);
    ASSERT_EQ(doc.tables.size(), 2u);
    const TextRows table1 = {
        {"组别", "C1", "C2", "C3", "合计"},
        {"R1", "2 (13.3%)", "5 (33.3%)", "8 (53.3%)", "15"},
        {"R2", "6 (60.0%)", "3 (30.0%)", "1 (10.0%)", "10"},
        {"R3", "9 (69.2%)", "2 (15.4%)", "2 (15.4%)", "13"},
        {"合计", "17 (44.7%)", "10 (26.3%)", "11 (28.9%)", "38"},
    };
    // Row percents: 2 / 15 = 13.3%. The total row gives column totals over 38: 17 / 38 = 44.7%.
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    const TextRows table2 = {
        {"检验方法", "统计量", "ν", "P", "效应量"},
        {"Pearson χ2 检验", "χ2 = 11.6411", "4", "0.020", "Cramér V = 0.3914"},
        {"Fisher–Freeman–Halton 确切概率法（完全枚举）", "", "", "0.017", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    // The tables with margins 15, 10, 13 and 17, 10, 11, counted apart: 3691.
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(), "注：确切概率由枚举边际合计相同的全部 3691 个表得到。");
    const std::vector<std::string> checks = {
        "合计为 0 的行或列（C4）未列入检验。",
        "有 7 个格子理论频数小于 5，占 77.8%，超过 1/5（最小理论频数 2.63），建议报告 Fisher–Freeman–Halton 确切概率法。",
        "面板因理论频数太小未给出 χ2 检验的结果，以上结果由本报告计算。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    EXPECT_EQ(doc.paragraph.PlainText(),
              "R1、R2、R3的构成差异有统计学意义（Fisher–Freeman–Halton 确切概率法，P = 0.017），Cramér V = 0.39。");
    ExpectNoNumberLeaks(doc);

    // One percent bar per row category, with one series per column. series[2] is C3, and its R1
    // percent is 8 / 15 × 100 = 53.33.
    const ReportPlot plot = BuildRxCPlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kPercentBars);
    EXPECT_EQ(plot.categories, (std::vector<std::string>{"R1", "R2", "R3"}));
    ASSERT_EQ(plot.series.size(), 3u);
    EXPECT_EQ(plot.series[2].counts, (std::vector<std::int64_t>{8, 1, 2}));
    EXPECT_DOUBLE_EQ(plot.series[2].percents[0], 800.0 / 15);
}

// While Fisher is pending, its row reads "计算中…" without the enumeration suffix, and the paragraph
// falls back to chi-square.
TEST(RxCReport, ExactTestPendingThenByMonteCarlo) {
    const ReportDocument pending = BuildRxCReport(FromGrid(kSmallTable, true));
    EXPECT_TRUE(pending.pending);
    EXPECT_EQ(PlainTable(pending.tables[1])[2],
              (std::vector<std::string>{"Fisher–Freeman–Halton 确切概率法", "", "", "计算中…", ""}));
    // Until the exact P arrives the paragraph gives the chi-square.
    EXPECT_EQ(pending.paragraph.PlainText(), "R1、R2、R3的构成差异有统计学意义（χ2 = 11.64，P = 0.020），Cramér V = 0.39。");
    ExpectNoNumberLeaks(pending);

    // An enumeration limit of 1 forces Monte Carlo. The P is accepted within 4 standard errors of
    // R's exact value; the SE is about √(0.0175 · 0.9825 / 200000) ≈ 0.00029.
    RxCExactOptions monte_carlo;
    monte_carlo.enumeration_limit = 1;
    const RxCReportData data = FromGrid(kSmallTable, false, monte_carlo);
    const ReportDocument doc = BuildRxCReport(data);
    EXPECT_EQ(PlainTable(doc.tables[1])[2][0], "Fisher–Freeman–Halton 确切概率法（Monte Carlo 模拟）");
    const FisherFreemanHalton& f = data.exact.fisher;
    EXPECT_NEAR(f.p, 0.01749236966, 4 * f.monte_carlo_se);
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(),
              "注：确切概率由 Monte Carlo 模拟 200000 个边际合计相同的随机表估计（随机种子 20240607），标准误 " +
                  FormatStatistic(f.monte_carlo_se, 4) + "。");
    EXPECT_NEAR(f.monte_carlo_se, std::sqrt(0.0175 * 0.9825 / 200000), 1e-4);
}

// X² 5.99033 reaches the printed critical value 5.99, so the panel judged p < 0.05. The exact P of
// 0.05003 is not below 0.05, so the report follows the exact P and explains the mismatch. The
// empty R3 and C4 are both dropped.
TEST(RxCReport, PrintedCriticalValueDecidesNearTheBoundary) {
    // m <- matrix(c(7, 18, 12, 20, 15, 10), 2, byrow = TRUE): X² 5.99033376811 reaches the printed
    // 5.99 with 2 df; qchisq(.95, 2) = 5.99146454711, chisq.test(m)$p.value = 0.05002827747.
    const ReportDocument doc = BuildRxCReport(FromGrid({7, 18, 12, 0, 20, 15, 10, 0, 0, 0, 0, 0}));
    const std::vector<std::string> checks = {
        "合计为 0 的行或列（R3、C4）未列入检验。",
        "理论频数小于 5 的格子不超过 1/5 且均不小于 1，可采用 χ2 检验。",
        "面板按界值表的判断“p < 0.05”与精确概率（P = 0.050）不一致：面板所用的界值 5.99 是舍入后的值，精确界值为 "
        "5.9915。应以精确 P 值为准。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    // Only the opening clause of the paragraph is compared.
    EXPECT_EQ(doc.paragraph.PlainText().substr(0, std::string("R1、R2的构成差异无统计学意义（χ2 = 5.99，P = 0.050）").size()),
              "R1、R2的构成差异无统计学意义（χ2 = 5.99，P = 0.050）");
}

// Each degenerate grid gets its own empty_reason: no counts, a non-integer cell, one row, and a
// table that is only 2×2 after empty lines are dropped. The one-row case still keeps its counts
// table.
TEST(RxCReport, EmptyAndDegenerateTables) {
    EXPECT_EQ(BuildRxCReport(FromGrid({})).empty_reason, "请输入 R×C 表的例数");
    EXPECT_EQ(BuildRxCReport(FromGrid({1.5, 2, 3, 0, 1, 2, 3})).empty_reason, "R×C 表的各格须为例数（非负整数）");
    const ReportDocument one_row = BuildRxCReport(FromGrid({1, 2, 3}));
    EXPECT_EQ(one_row.empty_reason, "至少需两行和两列有例数，才能作 R×C 表 χ² 检验");
    EXPECT_EQ(one_row.tables.size(), 1u);
    EXPECT_EQ(BuildRxCReport(FromGrid({1, 2, 0, 0, 3, 4})).empty_reason, "有例数的只有两行两列，请用四格表 χ² 检验");
    ExpectNoNumberLeaks(one_row);
}

}  // namespace
}  // namespace vz
