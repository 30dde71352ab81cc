// The report of the one-way analysis of variance through the real statistics. The raw data are
// warpbreaks$breaks by tension (L, M, H), the data of TukeyHSD's help page; with y and g those:
//   tapply(y, g, mean); tapply(y, g, sd); tapply(y, g, quantile, type = 6); tapply(y, g, shapiro.test)
//   summary(aov(y ~ g)); oneway.test(y ~ g); kruskal.test(y, g); TukeyHSD(aov(y ~ g))
//   anova(lm(abs(y - ave(y, g, FUN = mean)) ~ g)); anova(lm(abs(y - ave(y, g, FUN = median)) ~ g))
//   ptukey(q, span, 51, lower.tail = FALSE); pairwise.t.test(y, g, p.adjust.method = "bonferroni")
// (the figures of every pair as tests/stats/measurement/anova_exact_test.cpp checks them).

#include "report/anova_report.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace vz {
namespace {

// Builds report data from summary texts alone, read three per group as mean, SD and n: boxes[3g]
// is the mean, boxes[3g + 1] the SD and boxes[3g + 2] the count. The summary is brace-initialised
// as n, mean, SD, so the three std::stod calls must keep that order. has_raw_data and boxes keep
// their defaults, and the test with these inputs expects the check saying only means, SDs and
// counts were entered.
AnovaReportData FromBoxes(const AnovaSummaryTexts& boxes) {
    AnovaReportData data;
    for (std::size_t g = 0; g < kAnovaGroups; ++g)
        data.summaries[g] = {std::stod(boxes[3 * g + 2]), std::stod(boxes[3 * g]), std::stod(boxes[3 * g + 1])};
    data.panel_f = ComputeAnovaF(boxes);
    // ComputePairwiseQ takes the F panel's result, so the F panel must be computed first.
    data.panel_pairs = ComputePairwiseQ(boxes, data.panel_f.result);
    const auto& q = data.panel_pairs.lines;
    // The exact figures get the same F line and the first three pair lines the panel shows. With
    // three groups there are exactly three pairs, which makes q[0] to q[2] valid. The test of
    // table rows then checks these exact figures against the panel's verdicts.
    data.exact = ComputeAnovaExact(data.summaries, {data.panel_f.f_line, {q[0], q[1], q[2]}});
    return data;
}

// Runs the raw-value path. Each group's texts fill a SampleList. ComputeAnovaGroupStats gives the
// mean, SD and n texts, which go into boxes in the same 3g layout FromBoxes reads, so the panel F
// and q work from the texts as the panel shows them. With computed false the raw figures are left
// out and marked pending.
AnovaReportData FromLists(const std::array<std::vector<std::string>, kAnovaGroups>& texts, bool computed = true) {
    std::array<SampleList, kAnovaGroups> lists;
    AnovaSummaryTexts boxes;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        Fill(lists[g], texts[g]);
        const GroupSummaryTexts s = ComputeAnovaGroupStats(lists[g]);
        boxes[3 * g] = s.mean;
        boxes[3 * g + 1] = s.sd;
        boxes[3 * g + 2] = s.n;
    }
    AnovaReportData data;
    data.has_raw_data = true;
    // The summaries come from the list sums rather than from the rounded box texts, so table 1
    // keeps full precision.
    for (std::size_t g = 0; g < kAnovaGroups; ++g) data.summaries[g] = SummaryFromSums(lists[g].sums());
    data.panel_f = ComputeAnovaF(boxes);
    data.panel_pairs = ComputePairwiseQ(boxes, data.panel_f.result);
    const auto& q = data.panel_pairs.lines;
    const AnovaTableLines lines = {data.panel_f.f_line, {q[0], q[1], q[2]}};
    // The computed path takes exact and boxes from the raw values. The other path computes exact
    // from the summaries only and sets raw_pending, which the pending test expects to show "计算中…"
    // cells.
    if (computed) {
        const std::array<std::vector<double>, kAnovaGroups> values = {ListValues(lists[0]), ListValues(lists[1]),
                                                                      ListValues(lists[2])};
        const AnovaRawFigures raw =
            ComputeAnovaRawFigures(data.summaries, lines, {values[0], values[1], values[2]}, {});
        data.exact = raw.exact;
        data.boxes = raw.boxes;
    } else {
        data.exact = ComputeAnovaExact(data.summaries, lines);
        data.raw_pending = true;
    }
    return data;
}

// Eighteen breaks per tension level in the order L, M, H, so group 1 is L.
const std::array<std::vector<std::string>, kAnovaGroups> kWarpbreaks = {{
    {"26", "30", "54", "25", "70", "52", "51", "26", "67", "27", "14", "29", "19", "29", "31", "41", "20", "44"},
    {"18", "21", "29", "17", "12", "18", "35", "30", "36", "42", "26", "19", "16", "39", "28", "21", "39", "29"},
    {"36", "21", "24", "18", "10", "43", "28", "15", "26", "20", "21", "24", "17", "13", "15", "15", "16", "28"},
}};

TEST(AnovaReport, WarpbreaksByTension) {
    const AnovaReportData data = FromLists(kWarpbreaks);
    const ReportDocument doc = BuildAnovaReport(data);
    EXPECT_EQ(doc.heading, "单因素方差分析");
    ASSERT_EQ(doc.tables.size(), 3u);
    // Q1 and Q3 use type-6 quantiles. Worked for group 1 sorted: the median is the mean of the 9th
    // and 10th values, (29 + 30) / 2 = 29.5. Q1 sits at 0.25 · 19 = 4.75, giving 25 + 0.75 · (26 −
    // 25) = 25.75. Q3 sits at 14.25, giving 51 + 0.25 · (52 − 51) = 51.25.
    const TextRows table1 = {
        {"组别", "n", "均数±标准差", "M(Q1, Q3)"},
        {"第1组", "18", "36.3889±16.4465", "29.5000(25.7500, 51.2500)"},
        {"第2组", "18", "26.3889±9.1210", "27.0000(18.0000, 35.2500)"},
        {"第3组", "18", "21.6667±8.3525", "20.5000(15.0000, 26.5000)"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), table1);
    const TextRows table2 = {
        {"检验方法", "统计量", "ν", "P", "效应量"},
        // F 7.206113881, P 0.001752816746; eta² 0.2203292604, omega² 0.1868967234
        {"方差分析", "F = 7.2061", "2, 51", "0.002", "η2 = 0.2203，ω2 = 0.1869"},
        // Welch F 5.801804855, df 32.31996733, P 0.007031650653
        {"Welch 方差分析", "F = 5.8018", "2, 32.32", "0.007", ""},
        // H 10.8092652706, P 0.004495706
        {"Kruskal–Wallis H 检验", "H = 10.8093", "2", "0.004", ""},
        // Levene F 7.34405584874, P 0.00157444198; Brown–Forsythe F 2.8180476659, P 0.06904945194
        {"Levene 检验", "F = 7.3441", "2, 51", "0.002", ""},
        {"Brown–Forsythe 检验", "F = 2.8180", "2, 51", "0.069", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), table2);
    // Run 1 of the effect-size header is the "2" of η2. It must be a superscript run, which
    // PlainTable flattens into "η2".
    EXPECT_EQ(doc.tables[1].rows[0][4].runs[1].shift, TextRun::Shift::kSuperscript);
    const TextRows table3 = {
        {"比较组", "均数差", "q", "P（SNK）", "P（Tukey HSD）", "95%CI（Tukey HSD）", "LSD-t", "P（Bonferroni）"},
        {"第1组与第2组", "10.0000", "3.5711", "0.015", "0.038", "0.4402～19.5598", "2.5251", "0.044"},
        {"第1组与第3组", "14.7222", "5.2574", "0.001", "0.001", "5.1624～24.2820", "3.7176", "0.002"},
        {"第2组与第3组", "4.7222", "1.6863", "0.239", "0.463", "-4.8376～14.2820", "1.1924", "0.716"},
    };
    EXPECT_EQ(PlainTable(doc.tables[2]), table3);
    // The Levene P of 0.002 is below 0.05, so the first check recommends Welch. The paragraph
    // below then reports the Welch F and df instead of the classical F.
    const std::vector<std::string> checks = {
        "各组方差不齐（Levene 检验 P = 0.002），建议采用 Welch 方差分析。",
        // W 0.90582512, P 0.07264752; W 0.94278534, P 0.323165; W 0.91912168, P 0.1247236
        "第1组的 Shapiro–Wilk 正态性检验：W = 0.9058，P = 0.073，未见偏离正态分布。",
        "第2组的 Shapiro–Wilk 正态性检验：W = 0.9428，P = 0.323，未见偏离正态分布。",
        "第3组的 Shapiro–Wilk 正态性检验：W = 0.9191，P = 0.125，未见偏离正态分布。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    // The paragraph rounds to two decimals, while the tables keep four.
    EXPECT_EQ(
        doc.paragraph.PlainText(),
        "第1组（n = 18）均数±标准差为 36.39±16.45，第2组（n = 18）均数±标准差为 26.39±9.12，第3组（n = 18）"
        "均数±标准差为 21.67±8.35。经 Welch 方差分析，各组均数差异有统计学意义（F = 5.80，P = 0.007）；SNK 法两两比较："
        "第1组与第2组差异有统计学意义（q = 3.57，P = 0.015），第1组与第3组差异有统计学意义（q = 5.26，P = 0.001），"
        "第2组与第3组差异无统计学意义（q = 1.69，P = 0.239）。");
    ExpectNoNumberLeaks(doc);

    const ReportPlot plot = BuildAnovaPlot(data);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kBoxPlot);
    ASSERT_EQ(plot.boxes.size(), 3u);
    // Group 1: Q3 51.25 + 1.5 · 25.5 = 89.5 reaches every value; 14 is the least.
    EXPECT_DOUBLE_EQ(plot.boxes[0].upper_whisker, 70);
    EXPECT_DOUBLE_EQ(plot.boxes[0].lower_whisker, 14);
    // Group 3: Q3 26.5 + 1.5 · 11.5 = 43.75 reaches 43.
    EXPECT_DOUBLE_EQ(plot.boxes[2].upper_whisker, 43);
}

// Three groups of 16 give a within df of 48 − 3 = 45. The table of critical values has no row for
// 45, so the panel reads the row of 40.
TEST(AnovaReport, SaysWhichTableRowDecidedTheVerdicts) {
    // Within df 45 reads the F row of 40 (3.23): pf(3.21556624, 2, 45, lower = FALSE) = 0.04951019,
    // qf(0.95, 2, 45) = 3.204317292.
    const ReportDocument f = BuildAnovaReport(FromBoxes({"10", "1", "16", "10.4483", "1", "16", "10.8966", "1", "16"}));
    // The first check is the note that only summaries were entered. The last check is the
    // disagreement between the table row and the exact P.
    EXPECT_EQ(f.checks.front().PlainText(), "仅输入了均数、标准差和例数，未作方差齐性检验和正态性检验。");
    EXPECT_EQ(
        f.checks.back().PlainText(),
        "方差分析：面板按界值表的判断“p > 0.05”与精确概率（P = 0.0495）不一致：界值表无 ν2 = 45 的行，面板取 ν2 = 40 "
        "行的界值 3.23，而 ν2 = 45 时的精确界值为 3.2043。应以精确 P 值为准。");
    // Neighbouring means 0.7135 apart: q = 2.8540 against the q row of 40 (2.86);
    // ptukey(2.854, 2, 45, lower.tail = FALSE) = 0.04956793, qtukey(0.95, 2, 45) = 2.848372329.
    const ReportDocument q = BuildAnovaReport(FromBoxes({"10", "1", "16", "10.7135", "1", "16", "11.427", "1", "16"}));
    const std::string tail =
        "面板按界值表的判断“p > 0.05”与精确概率（P = 0.0496）不一致：界值表无 ν = 45 的行，面板取 ν = 40 "
        "行的界值 2.86，而 ν = 45 时的精确界值为 2.8484。应以精确 P 值为准。";
    const std::vector<std::string> checks = {
        "仅输入了均数、标准差和例数，未作方差齐性检验和正态性检验。",
        "第1组与第2组比较：" + tail,
        "第2组与第3组比较：" + tail,
    };
    EXPECT_EQ(PlainChecks(q), checks);
    // In English the df is written df, and the sentence says the same.
    const ReportDocument english = BuildAnovaReport(
        FromBoxes({"10", "1", "16", "10.4483", "1", "16", "10.8966", "1", "16"}), ReportLanguage::kEnglish);
    EXPECT_EQ(english.checks.back().PlainText(),
              "Analysis of variance: The panel's verdict from the table of critical values, “p > 0.05”, disagrees "
              "with the exact p = .0495: the table has no row for df2 = 45; the panel took the critical value 3.23 of "
              "the row df2 = 40, while the exact critical value at df2 = 45 is 3.2043. Report the exact p value.");
    // Index 1 skips the summary-only note. substr(0, 20) compares only the 20-character pair
    // prefix of the English sentence.
    EXPECT_EQ(BuildAnovaReport(FromBoxes({"10", "1", "16", "10.7135", "1", "16", "11.427", "1", "16"}),
                               ReportLanguage::kEnglish)
                  .checks[1]
                  .PlainText()
                  .substr(0, 20),
              "Group 1 vs Group 2: ");
    // Summary-only data give no box plot, so the plot kind is kNone.
    EXPECT_EQ(BuildAnovaPlot(FromBoxes({"10", "1", "16", "10.7135", "1", "16", "11.427", "1", "16"})).kind,
              ReportPlot::Kind::kNone);
}

// computed false leaves the raw figures pending, while the classical figures from the summaries
// are still shown.
TEST(AnovaReport, PendingAndEmpty) {
    const ReportDocument pending = BuildAnovaReport(FromLists(kWarpbreaks, false));
    EXPECT_TRUE(pending.pending);
    const TextRows tests = PlainTable(pending.tables[1]);
    // Row 3 is Kruskal–Wallis: row 0 is the header, row 1 ANOVA and row 2 Welch. It needs the raw
    // values, so its statistic, df and P cells read "计算中…".
    EXPECT_EQ(tests[3], (std::vector<std::string>{"Kruskal–Wallis H 检验", "计算中…", "计算中…", "计算中…", ""}));
    EXPECT_EQ(PlainChecks(pending), std::vector<std::string>{"方差齐性检验和正态性检验计算中…"});
    // Without Levene's test the paragraph reports the classical F.
    EXPECT_NE(pending.paragraph.PlainText().find("（F = 7.21，P = 0.002）"), std::string::npos);
    ExpectNoNumberLeaks(pending);

    // The third group is empty, so no document is built and the reason asks for three groups.
    EXPECT_EQ(BuildAnovaReport(FromLists({{{"1", "2"}, {"3"}, {}}})).empty_reason, "请输入三组数据");
    // Every group is constant, so the within-group variance is zero. An empty reason is given, yet
    // the descriptive table is still built.
    const ReportDocument flat = BuildAnovaReport(FromLists({{{"1", "1"}, {"2", "2"}, {"3", "3"}}}));
    EXPECT_FALSE(flat.empty_reason.empty());
    EXPECT_EQ(flat.tables.size(), 1u);
    ExpectNoNumberLeaks(flat);
}

// The same report in English (APA style): Welch's analysis of variance, as the checks ask.
TEST(AnovaReport, InEnglishWarpbreaksAsApaWritesIt) {
    // The English form drops the leading zero of p and writes intervals in brackets, while F, η2
    // and ω2 keep four decimals.
    const ReportDocument doc = BuildAnovaReport(FromLists(kWarpbreaks), ReportLanguage::kEnglish);
    EXPECT_EQ(doc.heading, "One-way analysis of variance");
    ASSERT_EQ(doc.tables.size(), 3u);
    const TextRows tests = {
        {"Test", "Statistic", "df", "p", "Effect size"},
        {"Analysis of variance", "F = 7.2061", "2, 51", ".002", "η2 = 0.2203, ω2 = 0.1869"},
        {"Welch's analysis of variance", "F = 5.8018", "2, 32.32", ".007", ""},
        {"Kruskal–Wallis H test", "H = 10.8093", "2", ".004", ""},
        {"Levene's test", "F = 7.3441", "2, 51", ".002", ""},
        {"Brown–Forsythe test", "F = 2.8180", "2, 51", ".069", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), tests);
    const TextRows pairs = {
        {"Comparison", "MD", "q", "p (SNK)", "p (Tukey HSD)", "95% CI (Tukey HSD)", "LSD-t", "p (Bonferroni)"},
        {"Group 1 vs Group 2", "10.0000", "3.5711", ".015", ".038", "[0.4402, 19.5598]", "2.5251", ".044"},
        {"Group 1 vs Group 3", "14.7222", "5.2574", ".001", ".001", "[5.1624, 24.2820]", "3.7176", ".002"},
        {"Group 2 vs Group 3", "4.7222", "1.6863", ".239", ".463", "[-4.8376, 14.2820]", "1.1924", ".716"},
    };
    EXPECT_EQ(PlainTable(doc.tables[2]), pairs);
    // Levene's p of .002 again leads the checks with the Welch recommendation, in English wording.
    EXPECT_EQ(PlainChecks(doc)[0],
              "The variances differ (Levene's test, p = .002): Welch's analysis of variance is recommended.");
    EXPECT_EQ(doc.paragraph.PlainText(),
              "The means of Group 1 (n = 18, M = 36.39, SD = 16.45), Group 2 (n = 18, M = 26.39, SD = 9.12) and "
              "Group 3 (n = 18, M = 21.67, SD = 8.35) differed significantly, Welch's analysis of variance, F(2, "
              "32.32) = 5.80, p = .007; in pairwise comparisons by the SNK method, Group 1 and Group 2 differed "
              "significantly (q = 3.57, p = .015), Group 1 and Group 3 differed significantly (q = 5.26, p = .001), "
              "Group 2 and Group 3 did not differ significantly (q = 1.69, p = .239).");
    ExpectNoNumberLeaks(doc);
}

}  // namespace
}  // namespace vz
