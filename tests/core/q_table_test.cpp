/*
 * Checks the table of Studentized range critical points: its df rows and their two-decimal 5 % and
 * 1 % texts for spans a = 2 to 10. It then checks LookUpQCritical, which picks a row by df and
 * answers only some spans. The middle test uses the natural orders of the table to catch any
 * mistyped entry.
 */
#include "core/q_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/number_text.h"

namespace vz {
namespace {

TEST(QTable, RowsHoldTheDfsAndNineSpans) {
    const auto rows = QTableRows();
    // Sixteen rows, the last standing for infinite df.
    const double dfs[] = {5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 30, 40, 60, 120, kInfiniteDf};
    ASSERT_EQ(rows.size(), std::size(dfs));
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].df, dfs[i]) << i;
    // The first and the last row, a = 2 .. 10, as printed.
    EXPECT_EQ(rows[0].q05[0], "3.64");
    // Index 8 is span a = 10, since index k holds a = k + 2.
    EXPECT_EQ(rows[0].q05[8], "6.99");
    EXPECT_EQ(rows[0].q01[8], "10.24");
    EXPECT_EQ(rows.back().q05[8], "4.47");
    EXPECT_EQ(rows.back().q01[8], "5.16");
}

TEST(QTable, PointsRiseWithTheSpanAndFallWithTheDf) {
    // The Studentized range grows with the number of means and shrinks with the df, and the 1 %
    // point lies above the 5 % point: a mistyped entry in any of the columns a = 2 .. 10 breaks
    // one of these orders. Every value is written with two decimals.
    const auto rows = QTableRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t k = 0; k < 9; ++k) {
            const int a = static_cast<int>(k) + 2;
            for (const std::string_view value : {rows[i].q05[k], rows[i].q01[k]}) {
                EXPECT_TRUE(IsNumericText(value)) << i << " a=" << a;
                // The point must sit three characters from the end, leaving exactly two decimals.
                EXPECT_EQ(value.find('.'), value.size() - 3) << i << " a=" << a;
            }
            const double q05 = ReadLeadingNumber(rows[i].q05[k]), q01 = ReadLeadingNumber(rows[i].q01[k]);
            EXPECT_LT(q05, q01) << i << " a=" << a;
            // Compares with the column to the left, which holds a span one smaller.
            if (k > 0) {
                EXPECT_LT(ReadLeadingNumber(rows[i].q05[k - 1]), q05) << i << " a=" << a;
                EXPECT_LT(ReadLeadingNumber(rows[i].q01[k - 1]), q01) << i << " a=" << a;
            }
            // The row before has a smaller df, so each of its points must be larger.
            if (i > 0) {
                EXPECT_LT(q05, ReadLeadingNumber(rows[i - 1].q05[k])) << i << " a=" << a;
                EXPECT_LT(q01, ReadLeadingNumber(rows[i - 1].q01[k])) << i << " a=" << a;
            }
        }
    }
}

struct LookUpCase {
    double dfw;
    int a;
    const char* q05;
    const char* q01;
};

// Between tabulated dfs the lower row is used. Df 11 takes row 10, 25 takes 20 and 119 takes 60.
// Every df above 120, such as 120.5 or 501, takes the infinite row.
TEST(QTable, LookUpTakesTheRowOfTheLargestTabulatedDfNotAbove) {
    const LookUpCase cases[] = {
        {5, 2, "3.64", "5.70"},     {5, 3, "4.60", "6.98"},   {5.5, 3, "4.60", "6.98"},
        {11, 2, "3.15", "4.48"},    {12, 2, "3.08", "4.32"},  {12, 3, "3.77", "5.05"},
        {25, 2, "2.95", "4.02"},    {27, 3, "3.58", "4.64"},  {100, 2, "2.83", "3.76"},
        {119, 3, "3.40", "4.28"},   {120, 2, "2.80", "3.70"}, {120, 3, "3.36", "4.20"},
        {120.5, 2, "2.77", "3.64"}, {121, 2, "2.77", "3.64"}, {121, 3, "3.31", "4.12"},
        {499, 2, "2.77", "3.64"},   {501, 3, "3.31", "4.12"}, {kInfiniteDf, 3, "3.31", "4.12"},
    };
    for (const auto& c : cases) {
        const auto found = LookUpQCritical(c.dfw, c.a);
        ASSERT_TRUE(found.has_value()) << c.dfw << " a=" << c.a;
        EXPECT_EQ(found->c05, c.q05) << c.dfw << " a=" << c.a;
        EXPECT_EQ(found->c01, c.q01) << c.dfw << " a=" << c.a;
    }
}

// Dfs below 5, negative dfs and NaN find no row. Spans 1, 4 and 10 give nothing either, although
// the rows hold 4 to 10; the lookup answers only a = 2 and 3.
TEST(QTable, NoValueBelowDfFiveOrForOtherSpans) {
    EXPECT_FALSE(LookUpQCritical(4, 2).has_value());
    EXPECT_FALSE(LookUpQCritical(4.9, 3).has_value());
    EXPECT_FALSE(LookUpQCritical(-1, 2).has_value());
    EXPECT_FALSE(LookUpQCritical(std::nan(""), 2).has_value());
    EXPECT_FALSE(LookUpQCritical(12, 1).has_value());
    EXPECT_FALSE(LookUpQCritical(12, 4).has_value());
    EXPECT_FALSE(LookUpQCritical(12, 10).has_value());
}

}  // namespace
}  // namespace vz
