/*
 * Checks the captions of the chi-square test for a table of up to three rows and four columns:
 * degrees of freedom, totals, expected (theoretical) numbers, n, the two critical values, the
 * statistic and its verdict. The Grid helper lays the cells out row by row in the twelve slots
 * that RxCChiSquare reads. Empty rows and columns drop out of the degrees of freedom, and an
 * expected number below one replaces the results with a warning. A table with no cases, or with
 * nothing typed, gives blank results.
 */
#include "stats/counts/rxc_chi_square.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/worked_examples.h"

namespace vz {
namespace {

// The grid row by row; missing cells stay 0 (empty boxes).
std::array<double, 12> Grid(const std::vector<std::vector<double>>& rows) {
    // Row i, column j goes to slot 4i + j. Callers must keep to at most three rows of at most four
    // cells so that every slot fits within the twelve.
    std::array<double, 12> x{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) x[4 * i + j] = rows[i][j];
    return x;
}

TEST(RxCChiSquare, WorkedExamples) {
    for (const worked::RxCExample& e : worked::kRxC) {
        SCOPED_TRACE(e.name);
        const RxCCaptions r = RxCChiSquare(Grid(e.rows));
        EXPECT_EQ(r.df, e.df);
        EXPECT_EQ(r.warning, e.warning);
        const std::array<std::string, 8> totals = {r.column_totals[0], r.column_totals[1], r.column_totals[2],
                                                   r.column_totals[3], r.row_totals[0],    r.row_totals[1],
                                                   r.row_totals[2],    r.grand_total};
        for (std::size_t k = 0; k < totals.size(); ++k) EXPECT_EQ(totals[k], e.totals[k]) << k;
        // Results are compared in this order: n, the 5% and 1% critical values, the statistic and
        // the verdict.
        const std::array<std::string, 5> results = {r.n, r.critical05, r.critical01, r.chi_square, r.judgement};
        for (std::size_t k = 0; k < results.size(); ++k) EXPECT_EQ(results[k], e.results[k]) << k;
    }
}

// Degrees of freedom count only the rows and columns that hold cases. A 2 × 4 table gives 3, three
// rows with one empty column give 2 × 2 = 4, and two filled rows with three filled columns give 1
// × 2 = 2. In the 2 × 4 case every expected number is 25, so χ² = 2 × (15² + 5² + 5² + 15²) / 25 =
// 40.
TEST(RxCChiSquare, OtherShapesAndEmptyRowsOrColumns) {
    const struct {
        const char* name;
        std::array<double, 12> x;
        int df;
        const char* critical05;
        const char* critical01;
        const char* chi_square;
        const char* judgement;
    } cases[] = {
        {"2 x 4", Grid({{10, 20, 30, 40}, {40, 30, 20, 10}}), 3, "7.81", "11.34", "40.0000", "p < 0.01"},
        {"empty second column", Grid({{10, 0, 20, 30}, {20, 0, 20, 10}, {30, 0, 10, 20}}), 4, "9.49", "13.28",
         "22.4778", "p < 0.01"},
        {"empty middle row and second column", Grid({{10, 0, 20}, {}, {30, 0, 40, 50}}), 2, "5.99", "9.21", "19.7917",
         "p < 0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RxCCaptions r = RxCChiSquare(c.x);
        EXPECT_EQ(r.df, c.df);
        EXPECT_FALSE(r.warning);
        EXPECT_EQ(r.critical05, c.critical05);
        EXPECT_EQ(r.critical01, c.critical01);
        EXPECT_EQ(r.chi_square, c.chi_square);
        EXPECT_EQ(r.judgement, c.judgement);
        // n equals the grand total whenever results are shown.
        EXPECT_EQ(r.n, r.grand_total);
    }
}

TEST(RxCChiSquare, TotalsAndTheoreticalNumbers) {
    // Expected numbers use the same slots as the grid: slot 0 is 100 × 50 / 200 = 25 and slot 2 is
    // 100 × 100 / 200 = 50.
    const RxCCaptions r = RxCChiSquare(Grid({{20, 30, 50}, {30, 20, 50}}));
    EXPECT_EQ(r.row_totals, (std::array<std::string, 3>{"100", "100", "0"}));
    EXPECT_EQ(r.column_totals, (std::array<std::string, 4>{"50", "50", "100", "0"}));
    EXPECT_EQ(r.grand_total, "200");
    EXPECT_EQ(r.n, "200");
    EXPECT_EQ(r.theoretical[0], "25");
    EXPECT_EQ(r.theoretical[2], "50");
    EXPECT_EQ(r.theoretical[3], "0");  // empty column
    EXPECT_EQ(r.theoretical[8], "0");  // empty row

    // Decimals are kept; n may be fractional.
    const RxCCaptions fractional = RxCChiSquare(Grid({{2.5, 30, 50}, {30, 20, 50}}));
    EXPECT_EQ(fractional.row_totals[0], "82.5");
    EXPECT_EQ(fractional.n, "182.5");
}

TEST(RxCChiSquare, ANumberBelowOneReplacesTheResultsByTheWarning) {
    // Column 2 totals 1, so its expected numbers are 200/399 and 199/399, both below one. df is
    // still reported, and the totals stay.
    const RxCCaptions r = RxCChiSquare(Grid({{99, 1, 100}, {99, 0, 100}}));  // one theoretical number of 0.5
    EXPECT_EQ(r.df, 2);
    EXPECT_TRUE(r.warning);
    for (const std::string& s : {r.n, r.critical05, r.critical01, r.chi_square, r.judgement}) EXPECT_EQ(s, "");
    EXPECT_FALSE(r.grand_total.empty());  // the totals stay
}

TEST(RxCChiSquare, NothingTypedIsNoTable) {
    const RxCCaptions r = RxCChiSquare(Grid({}));
    // With nothing typed, df is 1 and every total is blank rather than 0.
    EXPECT_EQ(r.df, 1);
    EXPECT_FALSE(r.warning);
    for (const std::string& s : {r.n, r.critical05, r.chi_square, r.judgement, r.grand_total}) EXPECT_EQ(s, "");
    for (const std::string& s : r.row_totals) EXPECT_EQ(s, "");
    for (const std::string& s : r.column_totals) EXPECT_EQ(s, "");
}

TEST(RxCChiSquare, NoCasesAtAllGivesNoChiSquare) {
    // Negative entries can make n zero while rows and columns count: no statistic, no division.
    const RxCCaptions r = RxCChiSquare(Grid({{10, 10, 10}, {10, 10, 10}, {0, 0, 0, -60}}));
    EXPECT_EQ(r.df, 2);
    EXPECT_EQ(r.grand_total, "0");
    EXPECT_EQ(r.chi_square, "");
    EXPECT_EQ(r.judgement, "");
    EXPECT_EQ(r.theoretical[0], "");
}

TEST(RxCChiSquare, CriticalValuesByDegreesOfFreedom) {
    // ChiSquareCritical returns a pointer that callers must check: df 1 and df 7 have no entry and
    // give nullptr.
    EXPECT_EQ(ChiSquareCritical(1), nullptr);
    EXPECT_STREQ(ChiSquareCritical(5)->at05, "11.07");
    EXPECT_STREQ(ChiSquareCritical(5)->at01, "15.09");
    EXPECT_EQ(ChiSquareCritical(7), nullptr);
}

}  // namespace
}  // namespace vz
