/*
 * Checks the F critical-value table and its lookup. FTableRows gives 20 rows keyed by denominator
 * df: the second-to-last is 120 and the last is kInfiniteDf. Each row holds its 5 % and 1 % values
 * as text. LookUpFCritical returns the row whose tabulated df is the largest one not above the df
 * asked for. It returns no value for a df below 1 or for NaN.
 */
#include "core/f_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace vz {
namespace {

TEST(FTable, EveryRowLiesBelowTheRowBeforeIt) {
    const auto rows = FTableRows();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[18].df, 120);
    EXPECT_EQ(rows.back().df, kInfiniteDf);
    // Critical values fall as the denominator df grows, and the 1 % point lies above the 5 % one;
    // a mistyped entry breaks the order. Every value is shown with two decimals.
    double previous_df = 0;
    // Starting at infinity lets the first row pass the strictly-falling checks.
    double previous05 = std::numeric_limits<double>::infinity();
    double previous01 = previous05;
    for (const FTableRow& row : rows) {
        for (const std::string_view value : {row.c05, row.c01}) {
            EXPECT_TRUE(IsNumericText(value)) << row.df;
            // The point must be third from the end, so "3.00" passes while "3.0" or "3" fail.
            EXPECT_EQ(value.find('.'), value.size() - 3) << row.df << " " << value;
        }
        // ReadLeadingNumber turns the checked texts into doubles for the order comparisons.
        const double c05 = ReadLeadingNumber(row.c05), c01 = ReadLeadingNumber(row.c01);
        EXPECT_GT(row.df, previous_df);
        EXPECT_LT(c05, previous05) << row.df;
        EXPECT_LT(c01, previous01) << row.df;
        EXPECT_LT(c05, c01) << row.df;
        previous_df = row.df;
        previous05 = c05;
        previous01 = c01;
    }
}

struct LookUpCase {
    double df;
    const char* c05;
    const char* c01;
};

TEST(FTable, LookUpTakesTheLargestTabulatedDfNotAbove) {
    // df 3 at 0.05: the printed 9.56 is wrong; F(0.95; 2, 3) = 9.5521.
    const LookUpCase cases[] = {
        {1, "199.50", "4999.50"}, {1.5, "199.50", "4999.50"}, {2, "19.00", "99.00"},         {3, "9.55", "30.82"},
        {4, "6.94", "18.00"},     {7, "4.74", "9.55"},        {10, "4.10", "7.56"},          {11, "4.10", "7.56"},
        {12, "3.89", "6.93"},     {12.5, "3.89", "6.93"},     {27, "3.49", "5.85"},          {50, "3.23", "5.18"},
        {100, "3.15", "4.98"},    {119, "3.15", "4.98"},      {120, "3.07", "4.79"},         {120.5, "3.00", "4.61"},
        {121, "3.00", "4.61"},    {1e9, "3.00", "4.61"},      {kInfiniteDf, "3.00", "4.61"},
    };
    // A df between tabulated rows falls back to the row below it. So 1.5 gives the df 1 row, 11
    // gives the df 10 row and 119 gives the df 100 row. 120.5 already gives the infinite row,
    // because no row lies between 120 and kInfiniteDf.
    for (const auto& c : cases) {
        const auto found = LookUpFCritical(c.df);
        ASSERT_TRUE(found.has_value()) << c.df;
        EXPECT_EQ(found->c05, c.c05) << c.df;
        EXPECT_EQ(found->c01, c.c01) << c.df;
    }
}

TEST(FTable, DfBelowOneHasNoRow) {
    // -kInfiniteDf and NaN are refused like any other df below 1.
    for (const double df : {0.0, 0.5, 0.999, -3.0, -kInfiniteDf, std::nan("")})
        EXPECT_FALSE(LookUpFCritical(df).has_value()) << df;
}

}  // namespace
}  // namespace vz
