#include "core/t_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"

namespace vz {
namespace {

TEST(TTable, TextHasTheDesignedLinesAndColumns) {
    const auto lines = TTableLines();
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(GetTextLine(lines, 0), "          t界值表");
    EXPECT_EQ(GetTextLine(lines, 1), "———————————————");
    EXPECT_EQ(GetTextLine(lines, 2), "双侧   0.05     0.01     0.001");
    EXPECT_EQ(GetTextLine(lines, 3), GetTextLine(lines, 1));
    EXPECT_EQ(GetTextLine(lines, 54), GetTextLine(lines, 1));
    EXPECT_EQ(GetTextLine(lines, 4), "1      12.71    63.66    636.6");
    EXPECT_EQ(GetTextLine(lines, 53), "∝     1.960    2.576    3.291");
    EXPECT_EQ(GetTextLine(lines, 55), "");
    EXPECT_EQ(GetTextLine(lines, -1), "");

    // Every finite row: df in characters 1-7, values of five characters at 8, 17 and 26 with
    // blanks between them.
    double previous_df = 0;
    for (int k = 4; k <= 52; ++k) {
        const std::string line(GetTextLine(lines, k));
        ASSERT_EQ(line.size(), 30u) << line;
        const double df = ReadLeadingNumber(line.substr(0, 7));
        EXPECT_GT(df, previous_df) << line;
        previous_df = df;
        EXPECT_EQ(line.substr(12, 4), "    ") << line;
        EXPECT_EQ(line.substr(21, 4), "    ") << line;
        for (const std::size_t at : {7u, 16u, 25u}) EXPECT_TRUE(IsNumericText(line.substr(at, 5))) << line;
    }
}

// Rows whose last digit the printed table had wrong are stored as the exact quantiles round.
TEST(TTable, CorrectedEntries) {
    EXPECT_EQ(LookUpTCritical(1), (TCriticalTexts{"12.71", "63.66", "636.6"}));
    EXPECT_EQ(LookUpTCritical(2).c001, "31.60");
    EXPECT_EQ(LookUpTCritical(70).c001, "3.435");
    EXPECT_EQ(LookUpTCritical(5000).c01, "2.576");
}

TEST(TTable, LookUpTakesTheRowOfTheLargestTabulatedDfNotAbove) {
    const struct {
        double df;
        TCriticalTexts row;
    } cases[] = {
        {1, {"12.71", "63.66", "636.6"}},
        {1.5, {"12.71", "63.66", "636.6"}},  // fractional df from fractional sizes
        {2, {"4.303", "9.925", "31.60"}},
        {18, {"2.101", "2.878", "3.922"}},
        {40, {"2.021", "2.704", "3.551"}},
        {41, {"2.021", "2.704", "3.551"}},
        {45, {"2.021", "2.704", "3.551"}},
        {49, {"2.021", "2.704", "3.551"}},
        {50, {"2.009", "2.678", "3.496"}},
        {150, {"1.984", "2.626", "3.390"}},
        {750, {"1.965", "2.586", "3.310"}},
        {999, {"1.965", "2.586", "3.310"}},
        {1000, {"1.962", "2.581", "3.300"}},
        {1000.5, {"1.960", "2.576", "3.291"}},
        {1001, {"1.960", "2.576", "3.291"}},
        {1e9, {"1.960", "2.576", "3.291"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LookUpTCritical(c.df), c.row) << c.df;
}

TEST(TTable, DfBelowOneMeetsTheRuleLineAndNanFindsNoRow) {
    const TCriticalTexts rule = LookUpTCritical(0.5);
    EXPECT_EQ(rule.c05, "—————");
    EXPECT_FALSE(IsNumericText(rule.c01));
    EXPECT_EQ(LookUpTCritical(std::nan("")), TCriticalTexts{});
}

TEST(JudgeT, EqualityWithACriticalValueReachesIt) {
    const double c05 = 2.101, c01 = 2.878, c001 = 3.922;
    const std::pair<double, const char*> cases[] = {
        {0, "p > 0.05"},           {2.1009, "p > 0.05"},  {2.101, "p < 0.05"},
        {2.8779, "p < 0.05"},      {2.878, "p < 0.01"},   {3.9219, "p < 0.01"},
        {3.922, "p < 0.001"},      {100, "p < 0.001"},    {std::nan(""), "p > 0.05"},
    };
    for (const auto& [t, judgement] : cases) EXPECT_EQ(JudgeT(t, c05, c01, c001), judgement) << t;
}

TEST(JudgeT, ReadsTheCriticalTextsBackAsNumbers) {
    const TCriticalTexts row = LookUpTCritical(2);
    EXPECT_EQ(JudgeT(31.6, row), "p < 0.001");
    EXPECT_EQ(JudgeT(31.59, row), "p < 0.01");
    EXPECT_EQ(JudgeT(5.0, row), "p < 0.05");
}

}  // namespace
}  // namespace vz
