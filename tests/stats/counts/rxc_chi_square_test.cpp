#include "stats/counts/rxc_chi_square.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

// The grid row by row; missing cells stay 0 (empty boxes).
std::array<double, 12> Grid(std::initializer_list<std::initializer_list<double>> rows) {
    std::array<double, 12> x{};
    std::size_t i = 0;
    for (const auto& row : rows) {
        std::size_t j = 0;
        for (double v : row) x[4 * i + j++] = v;
        ++i;
    }
    return x;
}

TEST(RxCChiSquare, TablesWithResults) {
    const struct {
        const char* name;
        std::array<double, 12> x;
        int df;
        const char* critical05;
        const char* critical01;
        const char* chi_square;
        const char* judgement;
    } cases[] = {
        {"2 x 3", Grid({{20, 30, 50}, {30, 20, 50}}), 2, "5.99", "9.21", "4.0000", "p > 0.05"},
        {"3 x 2", Grid({{60, 40}, {30, 70}, {20, 80}}), 2, "5.99", "9.21", "37.3206", "p < 0.01"},
        {"3 x 4", Grid({{40, 30, 20, 10}, {30, 30, 30, 10}, {20, 30, 40, 10}}), 6, "12.59", "16.81", "13.3333",
         "p < 0.05"},
        {"3 x 4 with two small numbers allowed", Grid({{70, 60, 63, 7}, {20, 20, 18, 2}, {10, 15, 14, 1}}), 6,
         "12.59", "16.81", "1.9526", "p > 0.05"},
        {"2 x 4", Grid({{10, 20, 30, 40}, {40, 30, 20, 10}}), 3, "7.81", "11.34", "40.0000", "p < 0.01"},
        {"empty second column", Grid({{10, 0, 20, 30}, {20, 0, 20, 10}, {30, 0, 10, 20}}), 4, "9.49", "13.28",
         "22.4778", "p < 0.01"},
        {"empty middle row and second column", Grid({{10, 0, 20}, {}, {30, 0, 40, 50}}), 2, "5.99", "9.21",
         "19.7917", "p < 0.01"},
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
        EXPECT_EQ(r.n, r.grand_total);
    }
}

TEST(RxCChiSquare, TotalsAndTheoreticalNumbers) {
    const RxCCaptions r = RxCChiSquare(Grid({{20, 30, 50}, {30, 20, 50}}));
    EXPECT_EQ(r.row_totals, (std::array<std::string, 3>{"100", "100", "0"}));
    EXPECT_EQ(r.column_totals, (std::array<std::string, 4>{"50", "50", "100", "0"}));
    EXPECT_EQ(r.grand_total, "200");
    EXPECT_EQ(r.n, "200");
    EXPECT_EQ(r.theoretical[0], "25");
    EXPECT_EQ(r.theoretical[2], "50");
    EXPECT_EQ(r.theoretical[3], "0");   // empty column
    EXPECT_EQ(r.theoretical[8], "0");   // empty row

    // Decimals are kept; n may be fractional.
    const RxCCaptions fractional = RxCChiSquare(Grid({{2.5, 30, 50}, {30, 20, 50}}));
    EXPECT_EQ(fractional.row_totals[0], "82.5");
    EXPECT_EQ(fractional.n, "182.5");
}

TEST(RxCChiSquare, SmallTheoreticalNumbersReplaceTheResultsByTheWarning) {
    const struct {
        const char* name;
        std::array<double, 12> x;
        int df;
    } cases[] = {
        {"df 4 allows one number below 5, not two", Grid({{70, 60, 7}, {20, 20, 2}, {10, 15, 1}}), 4},
        {"three numbers below 5", Grid({{2, 10}, {3, 12}, {1, 15}}), 2},
        {"two of 1.5 in df 2", Grid({{50, 2, 48}, {60, 1, 39}}), 2},
        {"one number of 0.5", Grid({{99, 1, 100}, {99, 0, 100}}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RxCCaptions r = RxCChiSquare(c.x);
        EXPECT_EQ(r.df, c.df);
        EXPECT_TRUE(r.warning);
        for (const std::string& s : {r.n, r.critical05, r.critical01, r.chi_square, r.judgement}) EXPECT_EQ(s, "");
        EXPECT_FALSE(r.grand_total.empty());  // the totals stay
    }
}

TEST(RxCChiSquare, BelowTwoDegreesOfFreedomEverythingIsEmpty) {
    const std::array<double, 12> cases[] = {
        Grid({{10, 10}, {10, 10}}),  // 2 x 2: the fourfold test's table
        Grid({{10, 20, 30, 40}}),    // a single row
        Grid({}),                    // nothing typed
    };
    for (const auto& x : cases) {
        const RxCCaptions r = RxCChiSquare(x);
        EXPECT_LE(r.df, 1);
        EXPECT_FALSE(r.warning);
        for (const std::string& s : {r.n, r.critical05, r.chi_square, r.judgement, r.grand_total}) EXPECT_EQ(s, "");
        for (const std::string& s : r.row_totals) EXPECT_EQ(s, "");
        for (const std::string& s : r.column_totals) EXPECT_EQ(s, "");
    }
    EXPECT_EQ(RxCChiSquare(Grid({})).df, 1);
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
    EXPECT_EQ(ChiSquareCritical(1), nullptr);
    EXPECT_STREQ(ChiSquareCritical(5)->at05, "11.07");
    EXPECT_STREQ(ChiSquareCritical(5)->at01, "15.09");
    EXPECT_EQ(ChiSquareCritical(7), nullptr);
}

}  // namespace
}  // namespace vz
