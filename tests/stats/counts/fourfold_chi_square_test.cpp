#include "stats/counts/fourfold_chi_square.h"

#include <gtest/gtest.h>

#include "stats/counts/count_judgement.h"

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

TEST(FourfoldChiSquare, WorkedTables) {
    const char* warning = kFourfoldWarning;
    const FourfoldCase cases[] = {
        {"all T at least 5: plain formula", {"20", "10", "15", "25"},
         {"15.0000", "15.0000", "20.0000", "20.0000"}, "70", "5.8333", "p < 0.05", false},
        {"Ta below 5: corrected formula", {"2", "18", "10", "20"},
         {"4.8000", "15.2000", "7.2000", "22.8000"}, "50", "2.4168", "p > 0.05", true},
        {"n below 40: the warning replaces the judgement", {"1", "9", "8", "12"},
         {"3.0000", "7.0000", "6.0000", "14.0000"}, "30", "1.6071", warning, true},
        {"n of exactly 40 is not below 40", {"10", "10", "10", "10"},
         {"10.0000", "10.0000", "10.0000", "10.0000"}, "40", "0.0000", "p > 0.05", false},
        // |ad - bc| = 1 is below n/2 = 16: no association, the bracket stays at zero.
        {"corrected bracket clamped at zero", {"0", "1", "1", "30"},
         {"0.0313", "0.9688", "0.9688", "30.0312"}, "32", "0.0000", warning, true},
        // The product of the four totals is 1.3e15; n is 12000.
        {"large equal cells", {"3000", "3000", "3000", "3000"},
         {"3000.0000", "3000.0000", "3000.0000", "3000.0000"}, "12000", "0.0000", "p > 0.05", false},
        {"n above 32767", {"20000", "10000", "15000", "25000"},
         {"15000.0000", "15000.0000", "20000.0000", "20000.0000"}, "70000", "5833.3333", "p < 0.01", false},
        {"non-numbers count 0", {"20", "10x", "-", "."}, {"20.0000", "0.0000", "0.0000", "0.0000"}, "20", "",
         warning, false},
        {"a zero row total: no chi-square, still the warning", {"0", "0", "5", "45"},
         {"0.0000", "0.0000", "5.0000", "45.0000"}, "50", "", warning, true},
        {"all empty: nothing but the warning", {"", "", "", ""}, {"", "", "", ""}, "0", "", warning, true},
    };
    for (const FourfoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FourfoldCaptions r = FourfoldChiSquare(Cells(c.cells[0], c.cells[1], c.cells[2], c.cells[3]));
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r.theoretical[i], c.theoretical[i]) << i;
        EXPECT_EQ(r.n, c.n);
        EXPECT_EQ(r.chi_square, c.chi_square);
        EXPECT_EQ(r.judgement, c.judgement);
        if (!r.chi_square.empty()) {
            EXPECT_EQ(r.corrected, c.corrected);
        }
    }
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
    EXPECT_EQ(FourfoldChiSquare(Cells("11.5", "10", "10", "10")).n, "42");

    const FourfoldTotalCaptions negative = ComputeFourfoldTotals(Cells("-0.25", "", "0.00005", "1.23456"));
    EXPECT_EQ(negative.column1, "-0.25");   // 0.00005 rounds to 0.0000 (halves to even)
    EXPECT_EQ(negative.column2, "1.2346");
    EXPECT_EQ(ComputeFourfoldTotals(Cells("", "", "", "")).total, "0");
    // Cells near the top of the four-decimal range still add up.
    EXPECT_EQ(ComputeFourfoldTotals(Cells("900000000000000", "900000000000000", "", "")).row1,
              "1800000000000000");
}

TEST(PairedChiSquare, DiscordantPairs) {
    const struct {
        const char* name;
        std::array<const char*, 4> cells;
        const char* n;
        const char* chi_square;
        const char* judgement;
    } cases[] = {
        {"b + c below 40: corrected", {"10", "15", "5", "20"}, "50", "4.0500", "p < 0.05"},
        {"b + c of 42: plain", {"", "30", "12", ""}, "42", "7.7143", "p < 0.01"},
        {"b = c: one over b + c", {"", "3", "3", ""}, "6", "0.1667", "p > 0.05"},
        {"b + c of exactly 40: plain", {"", "25", "15", ""}, "40", "2.5000", "p > 0.05"},
        {"no discordant pairs: nothing to show", {"12", "", "", "30"}, "42", "", ""},
        {"b + c cancel out", {"", "5", "-5", ""}, "0", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PairedChiSquareCaptions r = PairedChiSquare(Cells(c.cells[0], c.cells[1], c.cells[2], c.cells[3]));
        EXPECT_EQ(r.n, c.n);
        EXPECT_EQ(r.chi_square, c.chi_square);
        EXPECT_EQ(r.judgement, c.judgement);
    }
}

TEST(CountJudgement, ChiSquareIsJudgedOnItsFourDecimalCaption) {
    const std::pair<const char*, const char*> cases[] = {
        {"3.8399", "p > 0.05"}, {"3.8400", "p < 0.05"}, {"6.6299", "p < 0.05"},
        {"6.6300", "p < 0.01"}, {"", "p > 0.05"},
    };
    for (const auto& [caption, judgement] : cases)
        EXPECT_EQ(JudgeDisplayedValue(caption, 3.84, 6.63), judgement) << caption;
}

}  // namespace
}  // namespace vz
