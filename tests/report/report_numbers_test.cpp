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

TEST(ReportNumbers, FourDecimalsAreThoseOfThePanels) {
    for (const double v :
         {0.12345, 2.00005, -3.14159265, 5.8333333333, 0.77459666924, 1234567.89999, -0.00004, 37.32063})
        EXPECT_EQ(FormatStatistic(v, kTableDecimals), FormatFourDecimals(v)) << v;
}

TEST(ReportNumbers, PValues) {
    const struct {
        double p;
        const char* sentence;
        const char* cell;
    } cases[] = {
        {0.019, "P = 0.019", "0.019"},
        {0.0194, "P = 0.019", "0.019"},
        {0.0195, "P = 0.020", "0.020"},
        {0.2, "P = 0.200", "0.200"},
        {0.001, "P = 0.001", "0.001"},
        {0.00099, "P < 0.001", "<0.001"},
        {0, "P < 0.001", "<0.001"},
        {0.9994, "P = 0.999", "0.999"},
        {0.9995, "P > 0.999", ">0.999"},
        {1, "P > 0.999", ">0.999"},
        // Just below a verdict level: more decimals instead of a text that reads as the level.
        {0.0496, "P = 0.0496", "0.0496"},
        {0.04996, "P = 0.04996", "0.04996"},
        {0.0499999999, "P < 0.05", "<0.05"},
        {0.05, "P = 0.050", "0.050"},
        {0.0504, "P = 0.050", "0.050"},
        {0.0095, "P = 0.0095", "0.0095"},
        {0.00996, "P = 0.00996", "0.00996"},
        {kNaN, "", ""},
        {-0.1, "", ""},
        {1.2, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatP(c.p), c.sentence) << c.p;
        EXPECT_EQ(FormatP(c.p, PStyle::kTableCell), c.cell) << c.p;
    }
}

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
}

}  // namespace
}  // namespace vz
