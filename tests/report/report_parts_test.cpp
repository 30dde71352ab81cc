// The pieces every report shares where the method tests do not reach them: the normality check's
// sentences outside the test's range, the cells of figures that cannot be computed, and the
// reading of a panel's result line.

#include "report/report_parts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vz {
namespace {

// One Wording per report language; every case below is checked in both.
const Wording kChinese(ReportLanguage::kChinese);
const Wording kEnglish(ReportLanguage::kEnglish);

// Each case pairs a group size and Shapiro–Wilk figures with the expected sentence in each
// language and the expected departs flag. At n = 2 the size is below the test's minimum of 3, and
// at n = 5001 it is above its maximum of 5000. Default-constructed figures at n = 8 give the
// all-equal sentence. P 0.0004 prints as "< 0.001" and departs, while P exactly 0.05 prints as
// "0.050" and does not.
TEST(ReportParts, NormalityCheckSaysWhyNoTestWasMade) {
    const struct {
        double n;
        ShapiroWilkFigures sw;
        const char* sentence;
        const char* english;
        bool departs;
    } cases[] = {
        {2,
         {},
         "第1组例数不足 3，未作正态性检验。",
         "Normality of Group 1 was not tested: fewer than 3 values.",
         false},
        {5001,
         {},
         "第1组例数超过 5000，未作 Shapiro–Wilk 正态性检验（该检验适用于 3～5000 例）。",
         "Normality of Group 1 was not tested: more than 5000 values (the Shapiro–Wilk test applies to 3 to 5000).",
         false},
        {8,
         {},
         "第1组的数值全部相同，无法作正态性检验。",
         "Normality of Group 1 cannot be tested: all values are equal.",
         false},
        {8,
         {0.81, 0.0004},
         "第1组的 Shapiro–Wilk 正态性检验：W = 0.8100，P < 0.001，提示偏离正态分布。",
         "Shapiro–Wilk test of Group 1: W = 0.8100, p < .001; departs from normality.",
         true},
        {8,
         {0.95, 0.05},
         "第1组的 Shapiro–Wilk 正态性检验：W = 0.9500，P = 0.050，未见偏离正态分布。",
         "Shapiro–Wilk test of Group 1: W = 0.9500, p = .050; no departure from normality.",
         false},
    };
    // Each case runs once with a Chinese label and once with an English one; the streamed sentence
    // names the case whose departs flag fails.
    for (const auto& c : cases) {
        const NormalityCheck check = CheckNormality("第1组", c.n, c.sw, kChinese);
        EXPECT_EQ(check.sentence.PlainText(), c.sentence);
        EXPECT_EQ(check.departs, c.departs) << c.sentence;
        const NormalityCheck english = CheckNormality("Group 1", c.n, c.sw, kEnglish);
        EXPECT_EQ(english.sentence.PlainText(), c.english);
        EXPECT_EQ(english.departs, c.departs) << c.english;
    }
}

// NaN in any figure must come out as the dash "—", never as "nan".
TEST(ReportParts, CellsOfFiguresThatCannotBeComputed) {
    const double nan = std::nan("");
    EXPECT_EQ(StatisticCell(Symbol("t"), nan).PlainText(), "—");
    EXPECT_EQ(FigureCell(nan), "—");
    EXPECT_EQ(PCell(nan, kChinese), "—");
    EXPECT_EQ(CiCell(1, nan, kChinese), "—");
    EXPECT_EQ(PCell(nan, kEnglish), "—");
    EXPECT_EQ(CiCell(1, nan, kEnglish), "—");
    EXPECT_EQ(DfText(nan), "—");
    EXPECT_EQ(DfPairText(2, nan), "—");
    EXPECT_EQ(MeanSdCell(nan, 1), "—");
    // Only the missing SD is dashed; the mean keeps its four decimals.
    EXPECT_EQ(MeanSdCell(3, nan), "3.0000±—");
    EXPECT_EQ(QuartilesCell({}), "—");
    // A zero denominator dashes the percent, but CountPercentCell with a zero total falls back to
    // the bare count.
    EXPECT_EQ(PercentText(3, 0), "—");
    EXPECT_EQ(CountPercentCell(0, 0), "0");
    // Sizes and degrees of freedom as typed: whole, or with their decimals.
    EXPECT_EQ(SizeText(10), "10");
    EXPECT_EQ(SizeText(10.5), "10.5");
    // Fractional df, as from Welch, round to two decimals: 17.77647 → 17.78. SizeText keeps 10.5
    // as typed.
    EXPECT_EQ(DfText(17.77647), "17.78");
    EXPECT_EQ(DfPairText(2, 51), "2, 51");
    // 2 of 3 is 66.666…%, shown to one decimal.
    EXPECT_EQ(CountPercentCell(2, 3), "2 (66.7%)");
}

// The statistic is the number after the letter's "=", found even behind a comparison label such as
// "第1组与第3组比较："; an empty line gives NaN. VerdictLevel returns the threshold of "p < " or "p > ",
// and NaN for a verdict with no such comparison.
TEST(ReportParts, ResultLinesAndVerdicts) {
    EXPECT_DOUBLE_EQ(LineStatistic("t = 2.6833  p < 0.05"), 2.6833);
    EXPECT_DOUBLE_EQ(LineStatistic("第1组与第3组比较：q = 4.4721  p < 0.05"), 4.4721);
    EXPECT_TRUE(std::isnan(LineStatistic("")));
    EXPECT_EQ(LineVerdict("F = 5.0000  p < 0.01"), "p < 0.01");
    EXPECT_DOUBLE_EQ(VerdictLevel("p < 0.01"), 0.01);
    EXPECT_DOUBLE_EQ(VerdictLevel("p > 0.05"), 0.05);
    EXPECT_TRUE(std::isnan(VerdictLevel("完全正相关")));
}

}  // namespace
}  // namespace vz
