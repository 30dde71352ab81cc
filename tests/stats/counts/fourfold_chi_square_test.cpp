/*
 * Tests the fourfold chi-square and the paired chi-square on discordant cells, first against the
 * shared worked examples and then at boundaries. Cells are read from text, where anything that is
 * not a number counts as 0. Each result is a set of caption strings compared exactly: theoretical
 * counts with four decimals, n, the statistic, and a judgement that is either a p comparison or
 * the warning.
 */
#include "stats/counts/fourfold_chi_square.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/worked_examples.h"

namespace vz {
namespace {

FourfoldCells Cells(const char* a, const char* b, const char* c, const char* d) {
    return ReadFourfoldCells({a, b, c, d});
}

struct FourfoldCase {
    const char* name;
    std::array<const char*, 4> cells;
    std::array<const char*, 4> theoretical;
    const char* n;
    const char* chi_square;
    const char* judgement;
    bool corrected;
};

FourfoldCells CellsOf(const std::array<const char*, 4>& cells) { return Cells(cells[0], cells[1], cells[2], cells[3]); }

// The corrected flag is compared only when a chi-square was shown; in cases without one, the
// expected flag is not checked.
void ExpectCase(const FourfoldCase& c) {
    SCOPED_TRACE(c.name);
    const FourfoldCaptions r = FourfoldChiSquare(CellsOf(c.cells));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r.theoretical[i], c.theoretical[i]) << i;
    EXPECT_EQ(r.n, c.n);
    EXPECT_EQ(r.chi_square, c.chi_square);
    EXPECT_EQ(r.judgement, c.judgement);
    if (!r.chi_square.empty()) {
        EXPECT_EQ(r.corrected, c.corrected);
    }
}

TEST(FourfoldChiSquare, WorkedExamples) {
    // The worked examples must carry the same warning text the computation shows.
    EXPECT_STREQ(worked::kFourfoldWarning, kFourfoldWarning);
    for (const worked::FourfoldExample& e : worked::kFourfold) {
        ExpectCase({e.name, e.cells, e.theoretical, e.n, e.chi_square, e.judgement, e.corrected});
        const FourfoldTotalCaptions t = ComputeFourfoldTotals(CellsOf(e.cells));
        // The totals of each worked example are checked as the two column, two row and grand-total
        // captions.
        EXPECT_EQ((std::array<std::string, 5>{t.column1, t.column2, t.row1, t.row2, t.total}),
                  (std::array<std::string, 5>{e.totals[0], e.totals[1], e.totals[2], e.totals[3], e.totals[4]}))
            << e.name;
    }
}

TEST(FourfoldChiSquare, BoundariesAndCellsWithoutNumbers) {
    const char* warning = kFourfoldWarning;
    // With n at exactly 40 and equal cells, every expected count is 10, so the chi-square is
    // 0.0000 without correction. Cells like "10x", "-" and "." count as 0, and a row total of 0
    // shows no chi-square but still the warning.
    const FourfoldCase cases[] = {
        {"n of exactly 40 is not below 40",
         {"10", "10", "10", "10"},
         {"10.0000", "10.0000", "10.0000", "10.0000"},
         "40",
         "0.0000",
         "p > 0.05",
         false},
        {"non-numbers count 0",
         {"20", "10x", "-", "."},
         {"20.0000", "0.0000", "0.0000", "0.0000"},
         "20",
         "",
         warning,
         false},
        {"a zero row total: no chi-square, still the warning",
         {"0", "0", "5", "45"},
         {"0.0000", "0.0000", "5.0000", "45.0000"},
         "50",
         "",
         warning,
         true},
        {"all empty: nothing but the warning", {"", "", "", ""}, {"", "", "", ""}, "0", "", warning, true},
    };
    for (const FourfoldCase& c : cases) ExpectCase(c);
}

TEST(FourfoldChiSquare, TotalsKeepTheirDecimalsWhileNIsRounded) {
    // 10.5 + 10 + 10 + 10 = 40.5: n rounds half to even to 40.
    const FourfoldCells cells = Cells("10.5", "10", "10", "10");
    const FourfoldTotalCaptions t = ComputeFourfoldTotals(cells);
    EXPECT_EQ(t.column1, "20.5");
    EXPECT_EQ(t.column2, "20");
    EXPECT_EQ(t.row1, "20.5");
    EXPECT_EQ(t.row2, "20");
    EXPECT_EQ(t.total, "40.5");
    EXPECT_EQ(FourfoldChiSquare(cells).n, "40");
    // 41.5 rounds half to even, up to 42.
    EXPECT_EQ(FourfoldChiSquare(Cells("11.5", "10", "10", "10")).n, "42");

    // An empty cell adds 0, and 1.23456 is shown as 1.2346 at four decimals.
    const FourfoldTotalCaptions negative = ComputeFourfoldTotals(Cells("-0.25", "", "0.00005", "1.23456"));
    EXPECT_EQ(negative.column1, "-0.25");  // 0.00005 rounds to 0.0000 (halves to even)
    EXPECT_EQ(negative.column2, "1.2346");
    EXPECT_EQ(ComputeFourfoldTotals(Cells("", "", "", "")).total, "0");
    // Cells near the top of the four-decimal range still add up.
    EXPECT_EQ(ComputeFourfoldTotals(Cells("900000000000000", "900000000000000", "", "")).row1, "1800000000000000");
}

// Only the b and c cells are used; a and d are left empty.
TEST(PairedChiSquare, DiscordantPairs) {
    struct Case {
        const char* name;
        std::array<const char*, 4> cells;
        const char* n;
        const char* chi_square;
        const char* judgement;
    };
    std::vector<Case> cases;
    for (const worked::PairedChiSquareExample& e : worked::kPairedChiSquare)
        cases.push_back({e.name, e.cells, e.n, e.chi_square, e.judgement});
    // With b + c exactly 40, the plain formula applies: (25 - 15)^2 / 40 = 2.5.
    cases.push_back({"b + c of exactly 40: plain", {"", "25", "15", ""}, "40", "2.5000", "p > 0.05"});
    // When b + c is 0, no statistic or judgement is shown.
    cases.push_back({"b + c cancel out", {"", "5", "-5", ""}, "0", "", ""});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PairedChiSquareCaptions r = PairedChiSquare(CellsOf(c.cells));
        EXPECT_EQ(r.n, c.n);
        EXPECT_EQ(r.chi_square, c.chi_square);
        EXPECT_EQ(r.judgement, c.judgement);
    }
}

}  // namespace
}  // namespace vz
