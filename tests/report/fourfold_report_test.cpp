// The fourfold report through the real statistics. R's figures beside each case, with
// m <- matrix(c(a, c, b, d), 2):
//   chisq.test(m, correct = FALSE); chisq.test(m); fisher.test(m); chisq.test(m)$expected
//   OR with Woolf's interval exp(log(ad/bc) ± qnorm(.975) sqrt(1/a + 1/b + 1/c + 1/d)), RR with
//   exp(log(RR) ± qnorm(.975) sqrt(1/a − 1/(a+b) + 1/c − 1/(c+d))) (cells + 0.5 when one is 0), RD
//   with the Wald interval p1 − p2 ± qnorm(.975) sqrt(p1(1 − p1)/(a+b) + p2(1 − p2)/(c+d)).

#include "report/fourfold_report.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace vz {
namespace {

// Reads the four texts as a, b, c, d, with a and b the treatment row and c and d the control row.
// WholeFourfoldCounts yields an optional, and the exact figures are computed only when it holds
// counts, so the non-integer case has none. The panel's chi-square is always computed. Its
// corrected flag and judgement go into the exact figures, which tells them which statistic the
// panel shows.
FourfoldReportData FromGrid(const std::array<std::string, 4>& texts) {
    const FourfoldCells cells = ReadFourfoldCells(texts);
    FourfoldReportData data;
    data.counts = WholeFourfoldCounts(cells);
    data.panel = FourfoldChiSquare(cells);
    if (data.counts) data.exact = ComputeFourfoldExact(*data.counts, data.panel.corrected, data.panel.judgement);
    return data;
}

// With n = 200 and every expected count at least 5, the panel shows Pearson's χ2. The smallest
// expected count is 26 · 96 / 200 = 12.48.
TEST(FourfoldReport, LargeTableTakesPearsonsChiSquare) {
    // a, b, c, d = 99, 5, 75, 21: chi-square 12.85706999 (P 0.0003362065969), corrected 11.39230372
    // (P 0.0007374901405), Fisher 0.000528693265; expected 90.48 13.52 83.52 12.48; OR 5.544
    // (1.998315078, 15.380925827); RR 1.218461538 (1.086830818, 1.366034617); RD 0.1706730769
    // (0.07832059608, 0.26302555777)
    const FourfoldReportData data = FromGrid({"99", "5", "75", "21"});
    const ReportDocument doc = BuildFourfoldReport(data);
    EXPECT_EQ(doc.heading, "四格表 χ² 检验");
    ASSERT_EQ(doc.tables.size(), 2u);
    const TextRows table1 = {
        {"组别", "阳性", "阴性", "合计"},
        {"试验组", "99 (95.2%)", "5 (4.8%)", "104"},
        {"对照组", "75 (78.1%)", "21 (21.9%)", "96"},
        {"合计", "174 (87.0%)", "26 (13.0%)", "200"},
    };
    EXPECT_EQ(doc.tables[0].title, "表1  两组的阳性率");
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    const TextRows table2 = {
        {"检验方法", "统计量", "ν", "P", "效应量", "95%CI"},
        {"Pearson χ2 检验（面板所示）", "χ2 = 12.8571", "1", "<0.001", "", ""},
        {"连续性校正 χ2 检验", "χ2 = 11.3923", "1", "<0.001", "", ""},
        {"Fisher 确切概率法", "", "", "<0.001", "", ""},
        {"比值比", "", "", "", "OR = 5.5440", "1.9983～15.3809"},
        {"相对危险度", "", "", "", "RR = 1.2185", "1.0868～1.3660"},
        {"率差", "", "", "", "RD = 0.1707", "0.0783～0.2630"},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    // Only χ is italic, and the following run, the 2, is a superscript.
    EXPECT_EQ(ItalicRuns(doc.tables[1].rows[0][1]), std::vector<std::string>{"χ"});
    EXPECT_EQ(doc.tables[1].rows[0][1].runs[1].shift, TextRun::Shift::kSuperscript);
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(),
              "注：OR、RR 与 RD 均为试验组相对于对照组，RD 为阳性率之差；最小理论频数 12.48。");
    EXPECT_EQ(PlainChecks(doc), std::vector<std::string>{
                                    "各格理论频数均不小于 5（最小理论频数 12.48）且 n ≥ 40，可采用 Pearson χ2 检验。"});
    EXPECT_EQ(
        doc.paragraph.PlainText(),
        "试验组阳性率为 95.2%（99/104），对照组为 78.1%（75/96），两组阳性率差异有统计学意义（χ2 = 12.86，P < 0.001）；"
        "OR = 5.54（95%CI：2.00～15.38），RR = 1.22（95%CI：1.09～1.37）。");
    EXPECT_FALSE(doc.pending);
    ExpectNoNumberLeaks(doc);

    const ReportPlot plot = BuildFourfoldPlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kPercentBars);
    EXPECT_EQ(plot.categories, (std::vector<std::string>{"试验组", "对照组"}));
    ASSERT_EQ(plot.series.size(), 2u);
    EXPECT_EQ(plot.series[0].name, "阳性");
    EXPECT_EQ(plot.series[0].counts, (std::vector<std::int64_t>{99, 75}));
    // Percents are count × 100 / row total. For example, 99 × 100 / 104 ≈ 95.19 prints as 95.2%.
    EXPECT_DOUBLE_EQ(plot.series[0].percents[0], 9900.0 / 104);
    EXPECT_DOUBLE_EQ(plot.series[1].percents[1], 2100.0 / 96);
}

// n = 15 is below 40, so Fisher's test is advised and the panel shows the corrected χ2. The zero
// cell makes OR and RR use +0.5 on every cell. The paragraph reports Fisher's P of 0.026.
TEST(FourfoldReport, FewCasesAndAnEmptyCellTakeFishersTest) {
    // a, b, c, d = 7, 0, 3, 5: chi-square 6.5625 (P 0.01041499466), corrected 4.051339286 (P
    // 0.04413631587), Fisher 0.02564102564; with 0.5 added: OR 23.57142857 (0.9991625571,
    // 556.0779284), RR 2.410714286 (1.042503853, 5.57460133); RD 0.625 (0.2895260981, 0.9604739019)
    const ReportDocument doc = BuildFourfoldReport(FromGrid({"7", "0", "3", "5"}));
    const TextRows table2 = {
        {"检验方法", "统计量", "ν", "P", "效应量", "95%CI"},
        {"Pearson χ2 检验", "χ2 = 6.5625", "1", "0.010", "", ""},
        {"连续性校正 χ2 检验（面板所示）", "χ2 = 4.0513", "1", "0.044", "", ""},
        {"Fisher 确切概率法", "", "", "0.026", "", ""},
        {"比值比", "", "", "", "OR = 23.5714", "0.9992～556.0779"},
        {"相对危险度", "", "", "", "RR = 2.4107", "1.0425～5.5746"},
        {"率差", "", "", "", "RD = 0.6250", "0.2895～0.9605"},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    const std::vector<std::string> checks = {
        "总例数 n = 15，少于 40，建议报告 Fisher 确切概率法。",
        "有格子频数为 0，OR 和 RR 按各格加 0.5 计算（Haldane 校正）。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    EXPECT_EQ(
        doc.paragraph.PlainText(),
        "试验组阳性率为 100.0%（7/7），对照组为 37.5%（3/8），两组阳性率差异有统计学意义（Fisher 确切概率法，P = 0.026）；"
        "OR = 23.57（95%CI：1.00～556.08），RR = 2.41（95%CI：1.04～5.57）。");

    // Forty cases or more, one expected count below 5: 2 + 18 + 10 + 20 = 50, T of a = 4.8.
    EXPECT_EQ(PlainChecks(BuildFourfoldReport(FromGrid({"2", "18", "10", "20"}))).front(),
              "有 1 个格子理论频数小于 5（最小理论频数 4.80），建议报告 Fisher 确切概率法。");
}

TEST(FourfoldReport, SaysWhetherTheCriticalValueOrTheRoundedStatisticDecided) {
    // Each case gives the cells in the order a, b, c, d, while R's matrix(c(...), 2) in the
    // comments lists them column by column as a, c, b, d.
    const struct {
        const char* name;
        std::array<std::string, 4> cells;
        const char* sentence;
        const char* english;
    } cases[] = {
        // chi-square 3.840559 reaches the printed 3.84 but not qchisq(.95, 1) = 3.841458821;
        // chisq.test(matrix(c(5, 37, 12, 29), 2), correct = FALSE)$p.value = 0.05002683
        {"printed critical value",
         {"5", "12", "37", "29"},
         "面板按界值表的判断“p < 0.05”与精确概率（P = 0.050）不一致：面板所用的界值 3.84 是舍入后的值，精确界值为 "
         "3.8415。应以精确 P 值为准。",
         "The panel's verdict from the table of critical values, “p < 0.05”, disagrees with the exact p = .050: the "
         "panel's critical value 3.84 is rounded; the exact critical value is 3.8415. Report the exact p value."},
        // chi-square 3.83997678 stays below 3.84 but shows as 3.8400, which the panel compares;
        // chisq.test(matrix(c(5, 25, 19, 32), 2), correct = FALSE)$p.value = 0.05004421429
        {"rounded statistic",
         {"5", "19", "25", "32"},
         "面板按界值表的判断“p < 0.05”与精确概率（P = 0.050）不一致：面板以舍入后的 χ2 = 3.8400 与界值 3.84 比较，"
         "未舍入的值为 3.839977。应以精确 P 值为准。",
         "The panel's verdict from the table of critical values, “p < 0.05”, disagrees with the exact p = .050: the "
         "panel compared the rounded χ2 = 3.8400 with the critical value 3.84; unrounded it is 3.839977. Report the "
         "exact p value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last check is the sentence that explains the disagreement. It is checked in both
        // languages for both causes.
        EXPECT_EQ(BuildFourfoldReport(FromGrid(c.cells)).checks.back().PlainText(), c.sentence);
        EXPECT_EQ(BuildFourfoldReport(FromGrid(c.cells), ReportLanguage::kEnglish).checks.back().PlainText(),
                  c.english);
    }
}

TEST(FourfoldReport, EmptyAndDegenerateTables) {
    // All cells blank ask for counts. A non-integer cell gives its own reason, and no plot.
    EXPECT_EQ(BuildFourfoldReport(FromGrid({"", "", "", ""})).empty_reason, "请输入四格表的例数");
    EXPECT_EQ(BuildFourfoldReport(FromGrid({"2.5", "1", "1", "1"})).empty_reason, "四格表的各格须为例数（非负整数）");
    EXPECT_EQ(BuildFourfoldPlot(FromGrid({"2.5", "1", "1", "1"})).kind, ReportPlot::Kind::kNone);
    // The first row sums to 0, so the χ² test is refused. Table 1 is still built, with that row
    // shown as zeros.
    const ReportDocument zero_row = BuildFourfoldReport(FromGrid({"0", "0", "5", "45"}));
    EXPECT_EQ(zero_row.empty_reason, "有一行或一列的合计为 0，无法作 χ² 检验");
    ASSERT_EQ(zero_row.tables.size(), 1u);
    EXPECT_EQ(PlainTable(zero_row.tables[0])[1], (std::vector<std::string>{"试验组", "0", "0", "0"}));
    ExpectNoNumberLeaks(zero_row);
}

// The same report in English (APA style): χ² with its df and N.
TEST(FourfoldReport, InEnglishAsApaWritesIt) {
    // In English the paragraph writes χ2 with df and N, and p drops its leading zero.
    const ReportDocument doc = BuildFourfoldReport(FromGrid({"99", "5", "75", "21"}), ReportLanguage::kEnglish);
    EXPECT_EQ(doc.heading, "χ² test of a fourfold table");
    ASSERT_EQ(doc.tables.size(), 2u);
    EXPECT_EQ(doc.tables[0].title, "Table 1  Positive rates of the two groups");
    const TextRows table1 = {
        {"Group", "Positive", "Negative", "Total"},
        {"Treatment", "99 (95.2%)", "5 (4.8%)", "104"},
        {"Control", "75 (78.1%)", "21 (21.9%)", "96"},
        {"Total", "174 (87.0%)", "26 (13.0%)", "200"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    const TextRows table2 = {
        {"Test", "Statistic", "df", "p", "Effect size", "95% CI"},
        {"Pearson χ2 test (shown in the panel)", "χ2 = 12.8571", "1", "<.001", "", ""},
        {"Continuity-corrected χ2 test", "χ2 = 11.3923", "1", "<.001", "", ""},
        {"Fisher's exact test", "", "", "<.001", "", ""},
        {"Odds ratio", "", "", "", "OR = 5.5440", "[1.9983, 15.3809]"},
        {"Relative risk", "", "", "", "RR = 1.2185", "[1.0868, 1.3660]"},
        {"Risk difference", "", "", "", "RD = 0.1707", "[0.0783, 0.2630]"},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    EXPECT_EQ(PlainChecks(doc), std::vector<std::string>{"All expected counts are at least 5 (smallest expected count "
                                                         "12.48) and n ≥ 40: Pearson's χ2 test can be used."});
    EXPECT_EQ(doc.paragraph.PlainText(),
              "Positive: 95.2% (99/104) in Treatment and 78.1% (75/96) in Control; the two groups differed "
              "significantly, χ2(1, N = 200) = 12.86, p < .001; OR = 5.54, 95% CI [2.00, 15.38], RR = 1.22, 95% CI "
              "[1.09, 1.37].");
    // The italic runs of the paragraph are exactly χ, N and p, in order of appearance.
    EXPECT_EQ(ItalicRuns(doc.paragraph), (std::vector<std::string>{"χ", "N", "p"}));
    EXPECT_EQ(BuildFourfoldPlot(FromGrid({"99", "5", "75", "21"}), ReportLanguage::kEnglish).y_axis_title,
              "Percentage (%)");
}

}  // namespace
}  // namespace vz
