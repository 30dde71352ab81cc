// The paired chi-square report through the real statistics. R's figures, with m <- matrix(c(a, c,
// b, d), 2): mcnemar.test(m, correct = FALSE); mcnemar.test(m); binom.test(b, b + c); b / c with
// ci / (1 - ci) of binom.test(b, b + c)$conf.int; kappa (po − pe) / (1 − pe) with the
// Fleiss–Cohen–Everitt SE (as tests/stats/counts/fourfold_exact_test.cpp computes them).

#include "report/paired_chi_square_report.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace vz {
namespace {

// The counts are optional. The exact figures are computed only when every cell reads as a whole
// count, so an empty or invalid grid reaches the builder with only the panel filled.
PairedChiSquareReportData FromGrid(const std::array<std::string, 4>& texts) {
    const FourfoldCells cells = ReadFourfoldCells(texts);
    PairedChiSquareReportData data;
    data.counts = WholeFourfoldCounts(cells);
    data.panel = PairedChiSquare(cells);
    if (data.counts) data.exact = ComputePairedChiSquareExact(*data.counts, data.panel.judgement);
    return data;
}

// The grid gives a = 10, b = 15, c = 5, d = 20. Here b + c = 20 is below 40, so the exact binomial
// P is the one recommended. The OR is b / c = 15 / 5 = 3.
TEST(PairedChiSquareReport, FewDiscordantPairsTakeTheExactTest) {
    // 10, 15, 5, 20: chi-square 5 (P 0.02534731868), corrected 4.05 (P 0.04417134491), binomial P
    // 0.04138946533, OR 3 (1.03646962, 10.55114971), kappa 0.2 (-0.04890770952, 0.4489077095)
    const PairedChiSquareReportData data = FromGrid({"10", "15", "5", "20"});
    const ReportDocument doc = BuildPairedChiSquareReport(data);
    EXPECT_EQ(doc.heading, "配对 χ² 检验（McNemar 检验）");
    ASSERT_EQ(doc.tables.size(), 2u);
    // Cell percents are of the row's total, for example 10 / 25 = 40.0%. In the total row they are
    // of all 50 pairs, so 15 / 50 = 30.0%.
    const TextRows table1 = {
        {"治疗后", "治疗前（+）", "治疗前（-）", "合计"},
        {"治疗后（+）", "10 (40.0%)", "15 (60.0%)", "25"},
        {"治疗后（-）", "5 (20.0%)", "20 (80.0%)", "25"},
        {"合计", "15 (30.0%)", "35 (70.0%)", "50"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    EXPECT_EQ(doc.tables[0].notes[0].PlainText(),
              "注：不一致的对子数 b = 15（治疗后（+）、治疗前（-）），c = 5（治疗后（-）、治疗前（+））。");
    const TextRows table2 = {
        {"检验方法", "统计量", "ν", "P", "效应量", "95%CI"},
        {"McNemar χ2 检验", "χ2 = 5.0000", "1", "0.025", "", ""},
        {"连续性校正 McNemar χ2 检验（面板所示）", "χ2 = 4.0500", "1", "0.044", "", ""},
        {"确切概率法（二项分布）", "", "", "0.041", "", ""},
        {"Kappa 一致性", "", "", "", "κ = 0.2000", "-0.0489～0.4489"},
        {"不一致对子的比值比", "", "", "", "OR = 3.0000", "1.0365～10.5511"},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    EXPECT_EQ(PlainChecks(doc),
              std::vector<std::string>{"不一致的对子数 b + c = 20，少于 40，面板已用连续性校正公式；建议报告确切概率法（二项分布）的 P = 0.041。"});
    // The rate before treatment is the first column's total, 15/50 = 30.0%. The rate after is the
    // first row's total, 25/50 = 50.0%.
    EXPECT_EQ(doc.paragraph.PlainText(),
              "治疗前阳性率为 30.0%（15/50），治疗后为 50.0%（25/50），两者差异有统计学意义（确切概率法，P = 0.041）；"
              "一致性 κ = 0.20（95%CI：-0.05～0.45）。");
    ExpectNoNumberLeaks(doc);

    // The bars are the rows of the table. The second series is the second column as row percents:
    // 15/25 = 60 and 20/25 = 80.
    const ReportPlot plot = BuildPairedChiSquarePlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kPercentBars);
    EXPECT_EQ(plot.categories, (std::vector<std::string>{"治疗后（+）", "治疗后（-）"}));
    EXPECT_EQ(plot.series[1].name, "治疗前（-）");
    EXPECT_EQ(plot.series[1].percents, (std::vector<double>{60, 80}));
}

// Here b + c = 150 + 86 = 236, which is at least 40, so the uncorrected chi-square is the one the
// panel shows.
TEST(PairedChiSquareReport, ManyDiscordantPairsTakeMcNemarsChiSquare) {
    // mcnemar.test's help page, 794, 150, 86, 570: chi-square 17.3559322 (P 3.099e-05), corrected
    // 16.81779661, binomial P 3.716e-05, OR 1.744186047 (1.329228253, 2.30097908), kappa 0.699592668
    // (0.664354152, 0.734831184)
    const ReportDocument doc = BuildPairedChiSquareReport(FromGrid({"794", "150", "86", "570"}));
    const TextRows table2 = PlainTable(doc.tables[1]);
    EXPECT_EQ(table2[1], (std::vector<std::string>{"McNemar χ2 检验（面板所示）", "χ2 = 17.3559", "1", "<0.001", "", ""}));
    EXPECT_EQ(table2[4], (std::vector<std::string>{"Kappa 一致性", "", "", "", "κ = 0.6996", "0.6644～0.7348"}));
    EXPECT_EQ(table2[5], (std::vector<std::string>{"不一致对子的比值比", "", "", "", "OR = 1.7442", "1.3292～2.3010"}));
    EXPECT_EQ(PlainChecks(doc), std::vector<std::string>{"不一致的对子数 b + c = 236，不少于 40，可采用 McNemar χ2 检验。"});
    EXPECT_EQ(doc.paragraph.PlainText(),
              "治疗前阳性率为 55.0%（880/1600），治疗后为 59.0%（944/1600），两者差异有统计学意义（χ2 = 17.36，P < 0.001）；"
              "一致性 κ = 0.70（95%CI：0.66～0.73）。");

    // 30, 52, 74, 40: (52 − 74)² / 126 = 3.8413 reaches the printed 3.84;
    // mcnemar.test(matrix(c(30, 74, 52, 40), 2), correct = FALSE)$p.value = 0.0500056356
    EXPECT_EQ(BuildPairedChiSquareReport(FromGrid({"30", "52", "74", "40"})).checks.back().PlainText(),
              "面板按界值表的判断“p < 0.05”与精确概率（P = 0.050）不一致：面板所用的界值 3.84 是舍入后的值，精确界值为 "
              "3.8415。应以精确 P 值为准。");
}

TEST(PairedChiSquareReport, EmptyAndDegenerateTables) {
    EXPECT_EQ(BuildPairedChiSquareReport(FromGrid({"", "", "", ""})).empty_reason, "请输入配对四格表的对子数");
    // A negative count makes the grid invalid.
    EXPECT_EQ(BuildPairedChiSquareReport(FromGrid({"1", "-2", "1", "1"})).empty_reason, "配对四格表的各格须为对子数（非负整数）");
    // With b = c = 0 there is no test, but the table of counts still appears.
    const ReportDocument agree = BuildPairedChiSquareReport(FromGrid({"40", "0", "0", "2"}));
    EXPECT_EQ(agree.empty_reason, "没有不一致的对子，无法作配对 χ² 检验");
    EXPECT_EQ(agree.tables.size(), 1u);
    ExpectNoNumberLeaks(agree);
}

}  // namespace
}  // namespace vz
