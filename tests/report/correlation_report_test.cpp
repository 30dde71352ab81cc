// The correlation and regression report through the real statistics. The pairs are the example of
// R's help page of cor.test:
//   x <- c(44.4, 45.9, 41.9, 53.3, 44.7, 44.1, 50.7, 45.2, 60.1)
//   y <- c( 2.6,  3.1,  2.5,  5.0,  3.6,  4.0,  5.2,  2.8,  3.8)
//   mean, sd, quantile(type = 6) of each; cor.test(x, y); cor.test(x, y, method = "spearman")
//   f <- lm(y ~ x); summary(f); confint(f)
//   xs <- seq(min(x), max(x), length.out = 50); predict(f, data.frame(x = xs), interval = "confidence")

#include "report/correlation_report.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace vz {
namespace {

// Fills two paired lists from the x and y texts. The summaries, the panel correlation and the
// exact figures all come from the pair sums, and the exact figures are given the panel's judgement
// to compare against. With computed false, spearman, quartiles and scatter stay unset and
// raw_pending is set.
CorrelationReportData FromGrid(const std::vector<std::string>& x, const std::vector<std::string>& y,
                               bool computed = true) {
    PairedSampleLists lists;
    Fill(lists.list(0), x);
    Fill(lists.list(1), y);
    CorrelationReportData data;
    data.summaries = {SummaryFromSums(lists.pair_sums().x()), SummaryFromSums(lists.pair_sums().y())};
    data.panel = RecomputeCorrelation(lists.pair_sums());
    data.exact = ComputeCorrelationExact(lists.pair_sums(), data.panel.judgement);
    if (computed) {
        // Spearman, the quartiles and the scatter come from the pairs CollectCompletePairs gathers
        // from the two lists.
        const CorrelationRawFigures raw = ComputeCorrelationRawFigures(CollectCompletePairs(lists), {});
        data.spearman = raw.spearman;
        data.quartiles = raw.quartiles;
        data.scatter = raw.scatter;
    } else {
        data.raw_pending = true;
    }
    return data;
}

// The nine x and y values from cor.test's help page. Each x is paired with the y at the same
// index.
const std::vector<std::string> kX = {"44.4", "45.9", "41.9", "53.3", "44.7", "44.1", "50.7", "45.2", "60.1"};
const std::vector<std::string> kY = {"2.6", "3.1", "2.5", "5.0", "3.6", "4.0", "5.2", "2.8", "3.8"};

TEST(CorrelationReport, CorTestsHelpPageExample) {
    const CorrelationReportData data = FromGrid(kX, kY);
    const ReportDocument doc = BuildCorrelationReport(data);
    EXPECT_EQ(doc.heading, "直线相关与回归");
    ASSERT_EQ(doc.tables.size(), 2u);
    // Type-6 quartiles of X: sorted, Q1 sits at 0.25 · 10 = 2.5, giving 44.1 + 0.5 · 0.3 = 44.25.
    // Q3 sits at 7.5, giving 50.7 + 0.5 · 2.6 = 52.0.
    const TextRows table1 = {
        {"变量", "n", "均数±标准差", "M(Q1, Q3)"},
        // 47.8111111111 5.8093554816; 44.25 45.2 52
        {"第1组（X）", "9", "47.8111±5.8094", "45.2000(44.2500, 52.0000)"},
        // 3.6222222222 0.9884050002; 2.7 3.6 4.5
        {"第2组（Y）", "9", "3.6222±0.9884", "3.6000(2.7000, 4.5000)"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    // The df is n − 2 = 7. The Pearson row and the slope row share t = 1.8411 and P. R2 is r
    // squared, 0.5712² ≈ 0.3262. The Spearman row carries only P and rs.
    const TextRows table2 = {
        {"检验方法", "统计量", "ν", "P", "效应量", "95%CI"},
        // r 0.5711815576, t 1.841082638, P 0.1081730543, CI -0.149742633 0.8955794618
        {"Pearson 相关", "t = 1.8411", "7", "0.108", "r = 0.5712", "-0.1497～0.8956"},
        {"决定系数", "", "", "", "R2 = 0.3262", ""},  // 0.3262483717
        // rho 0.6, S 48, P 0.09679783951 (no ties, n = 9: exact)
        {"Spearman 秩相关（精确概率）", "", "", "0.097", "rs = 0.6000", ""},
        // slope 0.09718095395, t 1.841082638, P 0.1081730543, CI -0.02763497541 0.2219968833
        {"回归系数 b", "t = 1.8411", "7", "0.108", "b = 0.0972", "-0.0276～0.2220"},
        // intercept -1.0241071649, t -0.4031600809, P 0.698860343, CI -7.03072526305 4.9825109332
        {"截距 a", "t = -0.4032", "7", "0.699", "a = -1.0241", "-7.0307～4.9825"},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    ASSERT_EQ(doc.tables[1].notes.size(), 1u);
    // sigma 0.8673229158
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(), "注：回归方程 Ŷ = -1.0241 + 0.0972X，剩余标准差 sY·X = 0.8673。");
    // The italic runs of the note are Ŷ, X and the s of sY·X, in that order.
    EXPECT_EQ(ItalicRuns(doc.tables[1].notes[0]), (std::vector<std::string>{"Ŷ", "X", "s"}));
    // These data raise no check, since the exact P of 0.108 and the panel agree.
    EXPECT_TRUE(doc.checks.empty());
    EXPECT_EQ(doc.paragraph.PlainText(),
              "第1组与第2组的直线相关无统计学意义（r = 0.57，95%CI：-0.15～0.90，P = 0.108）。"
              "回归方程为 Ŷ = -1.02 + 0.10X（R2 = 0.33），回归系数 b = 0.10（95%CI：-0.03～0.22）。");
    ExpectNoNumberLeaks(doc);

    const ReportPlot plot = BuildCorrelationPlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kScatter);
    EXPECT_EQ(plot.points.size(), 9u);
    // Index 3 is the fourth pair, (53.3, 5.0).
    EXPECT_EQ(plot.points[3], (PlotPoint{53.3, 5.0}));
    // The band samples the x range evenly from min to max. Entry 1 is 41.9 + (60.1 − 41.9) / 49 =
    // 42.27142857, and entry 49 is the maximum, 60.1.
    ASSERT_EQ(plot.band.size(), kBandSamples);
    const struct {
        std::size_t k;
        double x, fit, low, high;
    } band[] = {
        {0, 41.9, 3.047774806, 2.041941165, 4.053608447},
        {1, 42.27142857, 3.083870588, 2.111532483, 4.056208693},
        {49, 60.1, 4.816468167, 3.137169422, 6.495766913},
    };
    for (const auto& b : band) {
        EXPECT_NEAR(plot.band[b.k].x, b.x, 1e-8);
        EXPECT_NEAR(plot.band[b.k].fit, b.fit, 1e-8);
        EXPECT_NEAR(plot.band[b.k].low, b.low, 1e-8);
        EXPECT_NEAR(plot.band[b.k].high, b.high, 1e-8);
    }
}

TEST(CorrelationReport, SignificantCorrelationBetweenTheTablesRows) {
    // 43 pairs: the panel's t of the rounded r (2.0203) stays below the row of 40 (2.021), while
    // with 41 df the exact critical t is qt(0.975, 41) = 2.01954097; cor.test(1:43, y)$p.value =
    // 0.0499515111.
    std::vector<std::string> x;
    // x runs 1 to 43, so n = 43 and df = 41.
    for (int k = 1; k <= 43; ++k) x.push_back(std::to_string(k));
    const std::vector<std::string> y = {"-17", "-3", "-10", "-6", "7",  "17",  "2",  "9",  "22", "9",  "-3",
                                        "-3",  "11", "3",   "5",  "11", "21",  "-5", "13", "12", "10", "-3",
                                        "-3",  "-6", "-2",  "15", "31", "-12", "9",  "13", "6",  "21", "3",
                                        "-15", "11", "6",   "10", "16", "6",   "9",  "16", "23", "8"};
    const ReportDocument doc = BuildCorrelationReport(FromGrid(x, y));
    // The last check is the disagreement with the table row of 40. The paragraph still calls the
    // correlation positive, following the exact P of 0.04995.
    ASSERT_FALSE(doc.checks.empty());
    EXPECT_EQ(
        doc.checks.back().PlainText(),
        "面板按界值表的判断“p > 0.05”与精确概率（P = 0.04995）不一致：界值表无 ν = 41 的行，面板取 ν = 40 行的界值 "
        "2.021，而 ν = 41 时的精确界值为 2.0195。应以精确 P 值为准。");
    EXPECT_EQ(doc.paragraph.PlainText().substr(0, std::string("第1组与第2组呈正相关（r = 0.30").size()),
              "第1组与第2组呈正相关（r = 0.30");
}

// computed false leaves Spearman and the quartiles uncomputed, so those cells read "计算中…". The
// plot is kNone because there is no scatter.
TEST(CorrelationReport, PendingEmptyAndDegenerate) {
    const ReportDocument pending = BuildCorrelationReport(FromGrid(kX, kY, false));
    EXPECT_TRUE(pending.pending);
    EXPECT_EQ(PlainTable(pending.tables[1])[3],
              (std::vector<std::string>{"Spearman 秩相关", "", "", "计算中…", "计算中…", ""}));
    EXPECT_EQ(PlainTable(pending.tables[0])[1][3], "计算中…");
    EXPECT_EQ(BuildCorrelationPlot(FromGrid(kX, kY, false)).kind, ReportPlot::Kind::kNone);

    // Two pairs fall short, and the reason asks for at least three.
    EXPECT_EQ(BuildCorrelationReport(FromGrid({"1", "2"}, {"3", "4"})).empty_reason, "请输入至少 3 对数据");
    // A constant X gives a reason naming group 1 (X). Table 1 is still built, while the test table
    // is not.
    const ReportDocument flat_x = BuildCorrelationReport(FromGrid({"2", "2", "2"}, {"3", "4", "6"}));
    EXPECT_EQ(flat_x.empty_reason, "第1组（X）的数值全部相同，无法计算相关系数");
    EXPECT_EQ(flat_x.tables.size(), 1u);
    EXPECT_EQ(BuildCorrelationReport(FromGrid({"1", "2", "3"}, {"5", "5", "5"})).empty_reason,
              "第2组（Y）的数值全部相同，无法计算相关系数");

    // A perfect line: r = 1 with t infinite, as cor.test gives them (its interval is 1 to 1).
    const ReportDocument perfect = BuildCorrelationReport(FromGrid({"1", "2", "3", "4"}, {"2", "4", "6", "8"}));
    EXPECT_EQ(PlainTable(perfect.tables[1])[1],
              (std::vector<std::string>{"Pearson 相关", "t = ∞", "2", "<0.001", "r = 1.0000", "1.0000～1.0000"}));
    EXPECT_EQ(PlainChecks(perfect).front(), "各点均在一条直线上（完全直线相关），回归系数没有抽样误差可估计。");
    ExpectNoNumberLeaks(perfect);
}

// The same report in English (APA style): r and R² without their leading zero.
TEST(CorrelationReport, InEnglishAsApaWritesIt) {
    // In English, r, R2 and the r in the paragraph drop the leading zero. Table CIs are bracketed,
    // and the paragraph writes r(7) with its df.
    const ReportDocument doc = BuildCorrelationReport(FromGrid(kX, kY), ReportLanguage::kEnglish);
    EXPECT_EQ(doc.heading, "Linear correlation and regression");
    ASSERT_EQ(doc.tables.size(), 2u);
    const TextRows tests = {
        {"Test", "Statistic", "df", "p", "Effect size", "95% CI"},
        {"Pearson correlation", "t = 1.8411", "7", ".108", "r = 0.5712", "[-0.1497, 0.8956]"},
        {"Coefficient of determination", "", "", "", "R2 = 0.3262", ""},
        {"Spearman rank correlation (exact)", "", "", ".097", "rs = 0.6000", ""},
        {"Regression slope b", "t = 1.8411", "7", ".108", "b = 0.0972", "[-0.0276, 0.2220]"},
        {"Intercept a", "t = -0.4032", "7", ".699", "a = -1.0241", "[-7.0307, 4.9825]"},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), tests);
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(),
              "Note. Regression equation Ŷ = -1.0241 + 0.0972X; residual SD sY·X = 0.8673.");
    EXPECT_EQ(doc.paragraph.PlainText(),
              "The linear correlation of Group 1 and Group 2 was not significant, r(7) = .57, 95% CI [-.15, .90], "
              "p = .108. The regression equation was Ŷ = -1.02 + 0.10X (R2 = .33), slope b = 0.10, 95% CI [-0.03, "
              "0.22].");
    // The axis titles are the English group labels with X and Y.
    const ReportPlot plot = BuildCorrelationPlot(FromGrid(kX, kY), ReportLanguage::kEnglish);
    EXPECT_EQ(plot.x_axis_title, "Group 1 (X)");
    EXPECT_EQ(plot.y_axis_title, "Group 2 (Y)");
}

}  // namespace
}  // namespace vz
