/*
 * Covers how report numbers are turned into text. Statistics are rounded half away from zero on
 * their decimal text, never show a negative zero, and give empty text for NaN or an out-of-range
 * number of decimals. P values have a sentence form and a table-cell form in Chinese and in
 * English, with extra decimals near the 0.05 and 0.01 levels. CIs are joined by a separator in
 * Chinese and put in brackets in English. Each case is run through every form it lists.
 */
#include "report/report_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace vz {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ReportNumbers, StatisticsRoundHalfAwayFromZeroOnTheirDecimalText) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.345, 2, "2.35"},  // 2.345 is 2.34499999999999997 in binary; its text rounds up
        {-2.345, 2, "-2.35"},
        {0.005, 2, "0.01"},
        {-0.004, 2, "0.00"},  // no "-0.00"
        {9.995, 2, "10.00"},
        {99999.99995, 4, "100000.0000"},
        {5.8333333333, 4, "5.8333"},
        {1e-5, 4, "0.0000"},  // written 1E-05 in its plain text
        {5e-5, 4, "0.0001"},
        {1.5e16, 2, "15000000000000000.00"},
        {12, 0, "12"},
        {12.5, 0, "13"},
        {-12.5, 0, "-13"},
        {0.123456789, 6, "0.123457"},
        {kNaN, 2, ""},
        {kInf, 2, "\xE2\x88\x9E"},
        {-kInf, 4, "-\xE2\x88\x9E"},
        {1.5, -1, ""},
        {1.5, 16, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatStatistic(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// At the report's table decimals, a statistic has the same text the panels write with four
// decimals.
TEST(ReportNumbers, FourDecimalsAreThoseOfThePanels) {
    for (const double v :
         {0.12345, 2.00005, -3.14159265, 5.8333333333, 0.77459666924, 1234567.89999, -0.00004, 37.32063})
        EXPECT_EQ(FormatStatistic(v, kTableDecimals), FormatFourDecimals(v)) << v;
}

// Three decimals are the rule, with "< 0.001" below 0.001 and "> 0.999" from 0.9995 up. A value
// that three decimals would show as the level itself gets more decimals: 0.0496 would read 0.050,
// so it shows four, and 0.04996 shows five. When even that is not enough, as for 0.0499999999, it
// reads "< 0.05". NaN and values outside 0 to 1 give "".
TEST(ReportNumbers, PValues) {
    // Chinese as Chinese journals write P; English in APA style, without the leading zero.
    const struct {
        double p;
        const char* sentence;
        const char* cell;
        const char* english;
        const char* english_cell;
    } cases[] = {
        {0.019, "P = 0.019", "0.019", "p = .019", ".019"},
        {0.0194, "P = 0.019", "0.019", "p = .019", ".019"},
        {0.0195, "P = 0.020", "0.020", "p = .020", ".020"},
        {0.2, "P = 0.200", "0.200", "p = .200", ".200"},
        {0.001, "P = 0.001", "0.001", "p = .001", ".001"},
        {0.00099, "P < 0.001", "<0.001", "p < .001", "<.001"},
        {0, "P < 0.001", "<0.001", "p < .001", "<.001"},
        {0.9994, "P = 0.999", "0.999", "p = .999", ".999"},
        {0.9995, "P > 0.999", ">0.999", "p > .999", ">.999"},
        {1, "P > 0.999", ">0.999", "p > .999", ">.999"},
        // Just below a verdict level: more decimals instead of a text that reads as the level.
        {0.0496, "P = 0.0496", "0.0496", "p = .0496", ".0496"},
        {0.04996, "P = 0.04996", "0.04996", "p = .04996", ".04996"},
        {0.0499999999, "P < 0.05", "<0.05", "p < .05", "<.05"},
        {0.05, "P = 0.050", "0.050", "p = .050", ".050"},
        {0.0504, "P = 0.050", "0.050", "p = .050", ".050"},
        {0.0095, "P = 0.0095", "0.0095", "p = .0095", ".0095"},
        {0.00996, "P = 0.00996", "0.00996", "p = .00996", ".00996"},
        {kNaN, "", "", "", ""},
        {-0.1, "", "", "", ""},
        {1.2, "", "", "", ""},
    };
    constexpr ReportLanguage kEnglish = ReportLanguage::kEnglish;
    for (const auto& c : cases) {
        EXPECT_EQ(FormatP(c.p), c.sentence) << c.p;
        EXPECT_EQ(FormatP(c.p, PStyle::kTableCell), c.cell) << c.p;
        EXPECT_EQ(FormatP(c.p, PStyle::kSentence, kEnglish), c.english) << c.p;
        EXPECT_EQ(FormatP(c.p, PStyle::kTableCell, kEnglish), c.english_cell) << c.p;
    }
}

// Only a 0 directly before the point is removed, and any sign stays. Figures of 1 or more, and a
// bare "0", are left unchanged.
TEST(ReportNumbers, FiguresBoundedByOneLoseTheirLeadingZeroInEnglish) {
    EXPECT_EQ(WithoutLeadingZero("0.77"), ".77");
    EXPECT_EQ(WithoutLeadingZero("-0.34"), "-.34");
    EXPECT_EQ(WithoutLeadingZero("1.00"), "1.00");
    EXPECT_EQ(WithoutLeadingZero("-1.00"), "-1.00");
    EXPECT_EQ(WithoutLeadingZero("10.5"), "10.5");
    EXPECT_EQ(WithoutLeadingZero(""), "");
    EXPECT_EQ(WithoutLeadingZero("0"), "0");
}

// Each bound is formatted like a statistic. For example, −0.345 gives −0.35, and 0.00004 gives
// 0.0000 with no sign. If either bound is NaN the result is "".
TEST(ReportNumbers, ConfidenceIntervals) {
    EXPECT_EQ(FormatCi(0.5234, 3.2768, 2),
              "0.52\xEF\xBD\x9E"
              "3.28");
    EXPECT_EQ(FormatCi(-1.2, -0.345, 2), "-1.20\xEF\xBD\x9E-0.35");
    EXPECT_EQ(FormatCi(0.1, kInf, 2), "0.10\xEF\xBD\x9E\xE2\x88\x9E");
    EXPECT_EQ(FormatCi(-0.0001, 0.00004, 4),
              "-0.0001\xEF\xBD\x9E"
              "0.0000");
    EXPECT_EQ(FormatCi(kNaN, 1, 2), "");
    EXPECT_EQ(FormatCi(1, kNaN, 2), "");
    // In English, square brackets.
    EXPECT_EQ(FormatCi(0.5234, 3.2768, 2, ReportLanguage::kEnglish), "[0.52, 3.28]");
    EXPECT_EQ(FormatCi(-1.2, -0.345, 4, ReportLanguage::kEnglish), "[-1.2000, -0.3450]");
    EXPECT_EQ(FormatCi(kNaN, 1, 2, ReportLanguage::kEnglish), "");
}

}  // namespace
}  // namespace vz
