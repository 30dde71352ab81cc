/*
 * Checks how test statistics are turned into p texts. A value equal to a critical value reaches
 * that level. Values are compared as numbers, as texts read back, or as the four-decimal caption
 * the user sees.
 */
#include "core/significance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace vz {
namespace {

// Each level is reached at equality, so 2.101 is already p < 0.05. NaN fails every comparison and
// falls to p > 0.05.
TEST(JudgeT, EqualityWithACriticalValueReachesIt) {
    const double c05 = 2.101, c01 = 2.878, c001 = 3.922;
    const std::pair<double, const char*> cases[] = {
        {0, "p > 0.05"},      {2.1009, "p > 0.05"}, {2.101, "p < 0.05"},
        {2.8779, "p < 0.05"}, {2.878, "p < 0.01"},  {3.9219, "p < 0.01"},
        {3.922, "p < 0.001"}, {100, "p < 0.001"},   {std::nan(""), "p > 0.05"},
    };
    for (const auto& [t, judgement] : cases) EXPECT_EQ(JudgeT(t, c05, c01, c001), judgement) << t;
}

TEST(JudgeT, ReadsTheCriticalTextsBackAsNumbers) {
    // "31.60" must read as 31.6, so t = 31.6 reaches the 0.001 level exactly.
    const TCriticalTexts row{"4.303", "9.925", "31.60"};  // df 2
    EXPECT_EQ(JudgeT(31.6, row), "p < 0.001");
    EXPECT_EQ(JudgeT(31.59, row), "p < 0.01");
    EXPECT_EQ(JudgeT(5.0, row), "p < 0.05");
}

// The shown text rounds t to four decimals, but the level is judged on the value before rounding.
TEST(TResultLine, ShowsFourDecimalsAndJudgesTheUnroundedT) {
    const TCriticalTexts row{"2.101", "2.878", "3.922"};  // df 18
    EXPECT_EQ(TResultLine(2.6833, row), "t = 2.6833  p < 0.05");
    // Shown as 2.1010, but below the critical value 2.101 itself.
    EXPECT_EQ(TResultLine(2.10096, row), "t = 2.1010  p > 0.05");
}

// Same equality rule with two levels, here the normal deviates 1.96 and 2.576.
TEST(JudgeTwoLevels, NormalDeviatesReachTheirCriticalValues) {
    EXPECT_EQ(JudgeTwoLevels(1.9599, 1.96, 2.576), "p > 0.05");
    EXPECT_EQ(JudgeTwoLevels(1.96, 1.96, 2.576), "p < 0.05");
    EXPECT_EQ(JudgeTwoLevels(2.5759, 1.96, 2.576), "p < 0.05");
    EXPECT_EQ(JudgeTwoLevels(2.576, 1.96, 2.576), "p < 0.01");
}

// Here the caption text itself is judged, so "3.8400" reaches 3.84 even if the unrounded value lay
// just below it. An empty caption reaches nothing.
TEST(JudgeDisplayedValue, ChiSquareIsJudgedOnItsFourDecimalCaption) {
    const std::pair<const char*, const char*> cases[] = {
        {"3.8399", "p > 0.05"}, {"3.8400", "p < 0.05"}, {"6.6299", "p < 0.05"},
        {"6.6300", "p < 0.01"}, {"", "p > 0.05"},
    };
    for (const auto& [caption, judgement] : cases)
        EXPECT_EQ(JudgeDisplayedValue(caption, 3.84, 6.63), judgement) << caption;
}

}  // namespace
}  // namespace vz
