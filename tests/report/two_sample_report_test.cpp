// The two-sample report, from the grid's values and from typed summaries, through the real
// statistics. R's figures beside each case:
//   x <- c(0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0)        # sleep, group 1
//   y <- c(1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4)          # sleep, group 2
//   quantile(x, type = 6); t.test(x, y, var.equal = TRUE); t.test(x, y); var.test(x, y)
//   wilcox.test(x, y); shapiro.test(x); shapiro.test(y)
//   z <- c(x, y); g <- factor(rep(1:2, each = 10))
//   anova(lm(abs(z - ave(z, g, FUN = mean)) ~ g)); anova(lm(abs(z - ave(z, g, FUN = median)) ~ g))
// Cohen's d and Hedges' g with their noncentral-t intervals as in tests/stats/effect_size_test.cpp.

#include "report/two_sample_report.h"

#include <gtest/gtest.h>

#include "entry/group_summary.h"
#include "report_test_support.h"

namespace vz {
namespace {

// The report data as the main window assembles it from the grid: the summary boxes filled from
// the lists, the panel computed from the boxes, the exact figures from the values.
TwoSampleReportData FromGrid(const std::vector<std::string>& first, const std::vector<std::string>& second,
                             bool computed = true) {
    // Lists filled entry by entry as a user types them.
    SampleList a;
    SampleList b;
    Fill(a, first);
    Fill(b, second);
    // The panel works from the summary texts, as the boxes show them, not from the raw sums.
    const GroupSummaryTexts sa = ComputeGroupSummary(a.sums());
    const GroupSummaryTexts sb = ComputeGroupSummary(b.sums());
    TwoSampleReportData data;
    data.summaries = {SummaryFromSums(a.sums()), SummaryFromSums(b.sums())};
    data.panel = ComputeTwoSampleT({sa.mean, sa.sd, sa.n, sb.mean, sb.sd, sb.n});
    data.has_raw_data = true;
    // Once computed, the values give the exact figures and the box-plot data together. Otherwise
    // the exact figures come from the summaries alone and raw_pending marks the value-based parts
    // as still to come.
    if (computed) {
        const TwoSampleRawFigures raw =
            ComputeTwoSampleRawFigures(data.summaries, data.panel.result, ListValues(a), ListValues(b), {});
        data.exact = raw.exact;
        data.boxes = raw.boxes;
    } else {
        data.exact = ComputeTwoSampleExact(data.summaries[0], data.summaries[1], data.panel.result);
        data.raw_pending = true;
    }
    return data;
}

// The boxes hold mean, SD and n per group, so the summaries take boxes 2, 0, 1 and 5, 3, 4.
// has_raw_data stays unset, so the report works from summaries only.
TwoSampleReportData FromBoxes(const std::array<std::string, 6>& boxes) {
    TwoSampleReportData data;
    data.summaries = {SampleSummary{std::stod(boxes[2]), std::stod(boxes[0]), std::stod(boxes[1])},
                      SampleSummary{std::stod(boxes[5]), std::stod(boxes[3]), std::stod(boxes[4])}};
    data.panel = ComputeTwoSampleT(boxes);
    data.exact = ComputeTwoSampleExact(data.summaries[0], data.summaries[1], data.panel.result);
    return data;
}

// The sleep values are kept as typed text, so the lists parse them as the grid does.
const std::vector<std::string> kSleep1 = {"0.7", "-1.6", "-0.2", "-1.2", "-0.1", "3.4", "3.7", "0.8", "0.0", "2.0"};
const std::vector<std::string> kSleep2 = {"1.9", "0.8", "1.1", "0.1", "-0.1", "4.4", "5.5", "1.6", "4.6", "3.4"};

// Full report from raw values: quartiles, rank and Levene-type tests and Shapiro–Wilk checks all
// appear.
TEST(TwoSampleReport, RawDataOfTheSleepStudy) {
    const ReportDocument doc = BuildTwoSampleReport(FromGrid(kSleep1, kSleep2));
    EXPECT_EQ(doc.heading, "两样本 t 检验");
    EXPECT_FALSE(doc.pending);
    EXPECT_TRUE(doc.empty_reason.empty());
    ASSERT_EQ(doc.tables.size(), 2u);
    const TextRows data = {
        {"组别", "n", "均数±标准差", "M(Q1, Q3)"},
        // mean 0.75, sd 1.789009658; quantile type 6: -0.45, 0.35, 2.35
        {"第1组", "10", "0.7500±1.7890", "0.3500(-0.4500, 2.3500)"},
        // mean 2.33, sd 2.002248736; 0.625, 1.75, 4.45
        {"第2组", "10", "2.3300±2.0022", "1.7500(0.6250, 4.4500)"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), data);
    // In "M(Q1, Q3)" only the letters are italic; the subscript digits stay plain.
    EXPECT_EQ(ItalicRuns(doc.tables[0].heads[3]), (std::vector<std::string>{"M", "Q", "Q"}));

    const TextRows tests = {
        {"检验方法", "统计量", "ν", "P", "效应量", "95%CI"},
        // t = -1.86081346749, df 18, P 0.07918671422, CI -3.36387403229 0.20387403229
        {"t 检验", "t = -1.8608", "18", "0.079", "均数差 = -1.5800", "-3.3639～0.2039"},
        // Welch: df 17.77647351618, P 0.07939414019, CI -3.36548323071 0.20548323071
        {"t′ 检验（Welch 校正）", "t′ = -1.8608", "17.78", "0.079", "均数差 = -1.5800", "-3.3655～0.2055"},
        // d -0.8321810813 (-1.738816899, 0.09545039821); g -0.7969352392 (-1.665171791, 0.09140773281)
        {"Cohen's d", "", "", "", "d = -0.8322", "-1.7388～0.0955"},
        {"Hedges' g", "", "", "", "g = -0.7969", "-1.6652～0.0914"},
        // W = 25.5, P 0.06932757543 (ties: normal approximation)
        {"Mann–Whitney U 检验（正态近似）", "U = 25.5000", "", "0.069", "", ""},
        // F = 0.7983426180, P 0.7427199317
        {"方差齐性 F 检验", "F = 0.7983", "9, 9", "0.743", "", ""},
        // Levene F 0.61972, P 0.44139; Brown–Forsythe F 0.2482, P 0.62437
        {"Levene 检验", "F = 0.6197", "1, 18", "0.441", "", ""},
        {"Brown–Forsythe 检验", "F = 0.2482", "1, 18", "0.624", "", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), tests);
    // rows[1] is the Welch row. Only "t" is italic; the prime and the Chinese text stay plain.
    EXPECT_EQ(ItalicRuns(doc.tables[1].rows[1][0]), std::vector<std::string>{"t"});
    EXPECT_EQ(ItalicRuns(doc.tables[1].heads[2]), std::vector<std::string>{"ν"});

    const std::vector<std::string> checks = {
        "两组方差齐性检验差异无统计学意义（F 检验 P = 0.743），可采用 t 检验。",
        // W = 0.92580603, P = 0.4079288; W = 0.9192977, P = 0.3511347
        "第1组的 Shapiro–Wilk 正态性检验：W = 0.9258，P = 0.408，未见偏离正态分布。",
        "第2组的 Shapiro–Wilk 正态性检验：W = 0.9193，P = 0.351，未见偏离正态分布。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    // The variance F test P of 0.743 is at least 0.05, so the paragraph uses Student's t: t =
    // -1.86, P = 0.079.
    EXPECT_EQ(doc.paragraph.PlainText(),
              "第1组（n = 10）均数±标准差为 0.75±1.79，第2组（n = 10）均数±标准差为 2.33±2.00。"
              "第1组与第2组均数差异无统计学意义（t = -1.86，P = 0.079），均数差 -1.58（95%CI：-3.36～0.20）。");
    EXPECT_EQ(ItalicRuns(doc.paragraph), (std::vector<std::string>{"n", "n", "t", "P"}));
    ExpectNoNumberLeaks(doc);
}

// From summaries there is no quartile column and no Mann–Whitney, Levene or Brown–Forsythe row.
// The F test P of 0.038 is below 0.05, so the paragraph switches to the Welch figures with "经 t′
// 检验".
TEST(TwoSampleReport, UnequalVariancesTurnTheParagraphToWelch) {
    // tt(5.2, 1.1, 8, 3.9, 2.5, 13); t.test formulas of Welch; var.test from the summaries:
    // f <- 1.1^2/2.5^2; 2*min(pf(f, 7, 12), pf(f, 7, 12, lower = FALSE)) = 0.03786308705
    const ReportDocument doc = BuildTwoSampleReport(FromBoxes({"5.2", "1.1", "8", "3.9", "2.5", "13"}));
    const TextRows data = {
        {"组别", "n", "均数±标准差"},
        {"第1组", "8", "5.2000±1.1000"},
        {"第2组", "13", "3.9000±2.5000"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), data);
    const TextRows tests = {
        {"检验方法", "统计量", "ν", "P", "效应量", "95%CI"},
        // t 1.380263388, P 0.1835306015, CI -0.6713130801 3.27131308
        {"t 检验", "t = 1.3803", "19", "0.184", "均数差 = 1.3000", "-0.6713～3.2713"},
        // t' 1.635227589, df 17.72987981, P 0.1196300929, CI -0.372051253 2.972051253
        {"t′ 检验（Welch 校正）", "t′ = 1.6352", "17.73", "0.120", "均数差 = 1.3000", "-0.3721～2.9721"},
        // d 0.6202331093 (-0.2897402307, 1.514746471); g 0.5953681828 (-0.2781246471, 1.45402082)
        {"Cohen's d", "", "", "", "d = 0.6202", "-0.2897～1.5147"},
        {"Hedges' g", "", "", "", "g = 0.5954", "-0.2781～1.4540"},
        {"方差齐性 F 检验", "F = 0.1936", "7, 12", "0.038", "", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), tests);
    // Shapiro–Wilk needs the values, so its sentence is replaced by the summaries-only note.
    const std::vector<std::string> checks = {
        "两组方差不齐（F 检验 P = 0.038），建议采用 t′ 检验。",
        "仅输入了均数、标准差和例数，未作正态性检验。",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    EXPECT_EQ(
        doc.paragraph.PlainText(),
        "第1组（n = 8）均数±标准差为 5.20±1.10，第2组（n = 13）均数±标准差为 3.90±2.50。"
        "经 t′ 检验，第1组与第2组均数差异无统计学意义（t′ = 1.64，P = 0.120），均数差 1.30（95%CI：-0.37～2.97）。");
}

// In both cases df = n1 + n2 − 2 (1198 and 45), and the panel's table lookup gives the opposite
// verdict to the exact P. Here 0.04956 prints as "0.0496", while 0.05015 prints as "0.050".
TEST(TwoSampleReport, SaysWhyThePanelsVerdictDisagreesWithTheExactP) {
    const struct {
        const char* name;
        std::array<std::string, 6> boxes;
        const char* sentence;
    } cases[] = {
        // df 1198 reads the ∞ row (1.960): 2*pt(-1.9607, 1198) ≈ 0.0501476, qt(0.975, 1198) = 1.961946146
        {"infinity row",
         {"10", "1", "600", "10.1132", "1", "600"},
         "面板按界值表的判断“p < 0.05”与精确概率（P = 0.050）不一致：ν = 1198 超出界值表的有限行，面板取 ν = ∞ "
         "行的界值 1.960，而 ν = 1198 时的精确界值为 1.9619。应以精确 P 值为准。"},
        // df 45 reads the row of 40 (2.021): P 0.04955627359, qt(0.975, 45) = 2.014103389
        {"df between rows",
         {"0.5889", "1", "23", "0", "1", "24"},
         "面板按界值表的判断“p > 0.05”与精确概率（P = 0.0496）不一致：界值表无 ν = 45 的行，面板取 ν = 40 "
         "行的界值 2.021，而 ν = 45 时的精确界值为 2.0141。应以精确 P 值为准。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportDocument doc = BuildTwoSampleReport(FromBoxes(c.boxes));
        // Asserting first keeps back() from running on an empty list.
        ASSERT_FALSE(doc.checks.empty());
        EXPECT_EQ(doc.checks.back().PlainText(), c.sentence);
    }
    // Where they agree there is no such sentence.
    for (const RichText& check : BuildTwoSampleReport(FromBoxes({"10", "2", "10", "12.4", "2", "10"})).checks)
        EXPECT_EQ(check.PlainText().find("不一致"), std::string::npos);
}

// Figures from the summaries (the t row, P 0.079) appear at once. Figures from the values
// (quartiles, Mann–Whitney, Levene, normality) read "计算中…", and there is no plot until the boxes
// arrive.
TEST(TwoSampleReport, FiguresFromTheValuesArePendingUntilTheWorkerIsDone) {
    const ReportDocument doc = BuildTwoSampleReport(FromGrid(kSleep1, kSleep2, false));
    EXPECT_TRUE(doc.pending);
    EXPECT_EQ(doc.tables[0].rows[0][3].PlainText(), "计算中…");
    const TextRows tests = PlainTable(doc.tables[1]);
    // Row 5 is Mann–Whitney; while pending its label omits the "(正态近似)" suffix.
    EXPECT_EQ(tests[5], (std::vector<std::string>{"Mann–Whitney U 检验", "计算中…", "", "计算中…", "", ""}));
    EXPECT_EQ(ItalicRuns(doc.tables[1].rows[4][0]), std::vector<std::string>{"U"});
    EXPECT_EQ(tests[7], (std::vector<std::string>{"Levene 检验", "计算中…", "计算中…", "计算中…", "", ""}));
    EXPECT_EQ(tests[1][3], "0.079") << "the summary figures are there at once";
    EXPECT_EQ(PlainChecks(doc)[1], "各组的正态性检验计算中…");
    EXPECT_EQ(BuildTwoSamplePlot(FromGrid(kSleep1, kSleep2, false)).kind, ReportPlot::Kind::kNone);
    ExpectNoNumberLeaks(doc);
}

// With one group empty there are no tables and no paragraph, only the reason.
TEST(TwoSampleReport, EmptyAndDegenerateData) {
    const ReportDocument empty = BuildTwoSampleReport(FromGrid({}, {"1", "2"}));
    EXPECT_EQ(empty.empty_reason, "请输入两组数据");
    EXPECT_TRUE(empty.tables.empty());
    EXPECT_TRUE(empty.paragraph.empty());

    // One value a group: the data stand, no test can be made, and nothing reads NaN.
    const ReportDocument single = BuildTwoSampleReport(FromGrid({"3"}, {"5"}));
    EXPECT_FALSE(single.empty_reason.empty());
    ASSERT_EQ(single.tables.size(), 1u);
    EXPECT_EQ(PlainTable(single.tables[0])[1],
              (std::vector<std::string>{"第1组", "1", "3.0000±—", "3.0000(3.0000, 3.0000)"}));
    ExpectNoNumberLeaks(single);

    // Every value equal in both groups.
    const ReportDocument tied = BuildTwoSampleReport(FromGrid({"5", "5", "5"}, {"5", "5"}));
    EXPECT_FALSE(tied.empty_reason.empty());
    EXPECT_TRUE(tied.paragraph.empty());
    ExpectNoNumberLeaks(tied);
}

// One box per group, with figures matching the descriptive table. All 10 values are kept as
// points. Summaries alone give no plot.
TEST(TwoSampleReport, BoxPlotsOfBothGroups) {
    const ReportPlot plot = BuildTwoSamplePlot(FromGrid(kSleep1, kSleep2));
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kBoxPlot);
    EXPECT_EQ(plot.categories, (std::vector<std::string>{"第1组", "第2组"}));
    ASSERT_EQ(plot.boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(plot.boxes[1].median, 1.75);
    EXPECT_DOUBLE_EQ(plot.boxes[1].mean, 2.33);
    EXPECT_EQ(plot.boxes[0].points.size(), 10u);
    EXPECT_EQ(BuildTwoSamplePlot(FromBoxes({"10", "2", "10", "12.4", "2", "10"})).kind, ReportPlot::Kind::kNone);
}

// The same report in English (APA style): the figures of the test above.
TEST(TwoSampleReport, InEnglishTheSleepStudyAsApaWritesIt) {
    // APA conventions: p without its leading zero (".079"), CIs in brackets, "df" and "p" heads in
    // italics, MD for the mean difference, and t(18) in the paragraph.
    const ReportDocument doc = BuildTwoSampleReport(FromGrid(kSleep1, kSleep2), ReportLanguage::kEnglish);
    EXPECT_EQ(doc.language, ReportLanguage::kEnglish);
    EXPECT_EQ(doc.heading, "Two-sample t test");
    ASSERT_EQ(doc.tables.size(), 2u);
    EXPECT_EQ(doc.tables[0].title, "Table 1  Descriptive statistics of the two groups");
    const TextRows data = {
        {"Group", "n", "Mean ± SD", "Median (Q1, Q3)"},
        {"Group 1", "10", "0.7500±1.7890", "0.3500(-0.4500, 2.3500)"},
        {"Group 2", "10", "2.3300±2.0022", "1.7500(0.6250, 4.4500)"},
    };
    EXPECT_EQ(PlainTable(doc.tables[0]), data);
    const TextRows tests = {
        {"Test", "Statistic", "df", "p", "Effect size", "95% CI"},
        {"Student's t test", "t = -1.8608", "18", ".079", "MD = -1.5800", "[-3.3639, 0.2039]"},
        {"Welch's t test", "t = -1.8608", "17.78", ".079", "MD = -1.5800", "[-3.3655, 0.2055]"},
        {"Cohen's d", "", "", "", "d = -0.8322", "[-1.7388, 0.0955]"},
        {"Hedges' g", "", "", "", "g = -0.7969", "[-1.6652, 0.0914]"},
        {"Mann–Whitney U test (normal approximation)", "U = 25.5000", "", ".069", "", ""},
        {"F test of the variances", "F = 0.7983", "9, 9", ".743", "", ""},
        {"Levene's test", "F = 0.6197", "1, 18", ".441", "", ""},
        {"Brown–Forsythe test", "F = 0.2482", "1, 18", ".624", "", ""},
    };
    EXPECT_EQ(PlainTable(doc.tables[1]), tests);
    EXPECT_EQ(ItalicRuns(doc.tables[1].heads[2]), std::vector<std::string>{"df"});
    EXPECT_EQ(ItalicRuns(doc.tables[1].heads[3]), std::vector<std::string>{"p"});
    EXPECT_EQ(doc.tables[1].notes[0].PlainText(),
              "Note. MD = mean difference, Group 1 minus Group 2; Student's t test with the pooled variance, "
              "Welch's t test with the Welch–Satterthwaite df.");
    const std::vector<std::string> checks = {
        "The variances do not differ significantly (F test, p = .743): Student's t test can be used.",
        "Shapiro–Wilk test of Group 1: W = 0.9258, p = .408; no departure from normality.",
        "Shapiro–Wilk test of Group 2: W = 0.9193, p = .351; no departure from normality.",
    };
    EXPECT_EQ(PlainChecks(doc), checks);
    EXPECT_EQ(doc.paragraph.PlainText(),
              "The mean of Group 1 (n = 10, M = 0.75, SD = 1.79) did not differ significantly from that of Group 2 "
              "(n = 10, M = 2.33, SD = 2.00), t(18) = -1.86, p = .079, mean difference -1.58, 95% CI [-3.36, 0.20].");
    EXPECT_EQ(ItalicRuns(doc.paragraph), (std::vector<std::string>{"n", "M", "SD", "n", "M", "SD", "t", "p"}));
    const std::string text = ReportPlainText(doc);
    // The plain-text section headings are in English too, each on its own line.
    EXPECT_NE(text.find("\nChecks\n"), std::string::npos);
    EXPECT_NE(text.find("\nResults\n"), std::string::npos);
    ExpectNoNumberLeaks(doc);

    // The plot's title, axis titles and category labels follow the language.
    const ReportPlot plot = BuildTwoSamplePlot(FromGrid(kSleep1, kSleep2), ReportLanguage::kEnglish);
    EXPECT_EQ(plot.title, "Box plots of the two groups");
    EXPECT_EQ(plot.x_axis_title, "Group");
    EXPECT_EQ(plot.y_axis_title, "Value");
    EXPECT_EQ(plot.categories, (std::vector<std::string>{"Group 1", "Group 2"}));
    EXPECT_EQ(plot.language, ReportLanguage::kEnglish);
}

}  // namespace
}  // namespace vz
