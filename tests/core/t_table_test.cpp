/*
 * Checks the stored t table of three critical texts per df, at the 0.05, 0.01 and 0.001 levels.
 * Each entry is stored as the five characters shown in the panels. The first test walks all rows
 * and checks that dfs rise and that values fall with df and rise with the level. The rest check a
 * few entries and LookUpTCritical, which picks the row of the largest tabulated df not above the
 * given one.
 */
#include "core/t_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"

namespace vz {
namespace {

TEST(TTable, RowsRiseInDfAndTheirValuesFall) {
    const auto rows = TTableRows();
    // Fifty rows; index 39 is df 40, then come larger steps up to 1000 and the infinite row.
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[39].df, 40);
    EXPECT_EQ(rows[48].df, 1000);
    EXPECT_EQ(rows[49].df, kInfiniteDf);

    // Every value is the five characters the panels show; the critical values fall as the df
    // grows and rise with the level, so a mistyped entry breaks an order.
    const TTableRow* above = nullptr;
    for (const TTableRow& row : rows) {
        for (const std::string_view value : {row.c05, row.c01, row.c001}) {
            // Five characters each, as in "636.6", "31.60" or "2.000"; trailing zeros count.
            EXPECT_EQ(value.size(), 5u) << row.df;
            EXPECT_TRUE(IsNumericText(value)) << row.df << " " << value;
        }
        const double c05 = ReadLeadingNumber(row.c05), c01 = ReadLeadingNumber(row.c01);
        const double c001 = ReadLeadingNumber(row.c001);
        EXPECT_LT(c05, c01) << row.df;
        EXPECT_LT(c01, c001) << row.df;
        // The first row has no row above to compare with.
        if (above) {
            EXPECT_GT(row.df, above->df);
            EXPECT_LT(c05, ReadLeadingNumber(above->c05)) << row.df;
            EXPECT_LT(c01, ReadLeadingNumber(above->c01)) << row.df;
            EXPECT_LT(c001, ReadLeadingNumber(above->c001)) << row.df;
        }
        // Points into rows, which stays alive for the whole loop.
        above = &row;
    }
}

// Rows whose last digit the printed table had wrong are stored as the exact quantiles round.
TEST(TTable, CorrectedEntries) {
    // The braced value is wrapped in parentheses so its commas do not split the macro arguments.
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
        {60, {"2.000", "2.660", "3.460"}},  // trailing zeros as printed
        {150, {"1.984", "2.626", "3.390"}},
        {750, {"1.965", "2.586", "3.310"}},
        {999, {"1.965", "2.586", "3.310"}},
        {999.5, {"1.965", "2.586", "3.310"}},
        {1000, {"1.962", "2.581", "3.300"}},
        {1000.5, {"1.960", "2.576", "3.291"}},
        {1001, {"1.960", "2.576", "3.291"}},
        {1e9, {"1.960", "2.576", "3.291"}},
        {kInfiniteDf, {"1.960", "2.576", "3.291"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LookUpTCritical(c.df), c.row) << c.df;
}

// Any df below 1 gives a row holding only a dash rule in the first text. NaN matches no row and
// gives a default-constructed row.
TEST(TTable, DfBelowOneGivesTheRuleAboveTheFirstRowAndNanNothing) {
    for (const double df : {0.5, 0.0, -3.0}) {
        const TCriticalTexts rule = LookUpTCritical(df);
        EXPECT_EQ(rule.c05, "—————") << df;
        EXPECT_EQ(rule.c01, "") << df;
        EXPECT_EQ(rule.c001, "") << df;
    }
    EXPECT_EQ(LookUpTCritical(std::nan("")), TCriticalTexts{});
}

}  // namespace
}  // namespace vz
