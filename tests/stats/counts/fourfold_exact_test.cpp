/*
 * Checks the exact figures behind the fourfold and paired fourfold panels against values computed
 * in R. Each fourfold case reads its four counts as text through ReadFourfoldCells and lets
 * FourfoldChiSquare produce the panel's captions. It then passes the whole counts from
 * WholeFourfoldCounts to ComputeFourfoldExact, together with the panel's corrected flag and
 * judgement, so the exact results are tied to what the panel showed. The paired cases take the
 * same route through PairedChiSquare and ComputePairedChiSquareExact. Further tests cover empty
 * margins, rejected counts, Fisher's two-sided tail and a table whose printed critical value and
 * exact P disagree on the verdict.
 */
#include "stats/counts/fourfold_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../r_figures.h"
#include "stats/counts/paired_chi_square_exact.h"
#include "stats/counts/whole_counts.h"

namespace vz {
namespace {

// Whole numbers are turned into their decimal text, so the cells reach the panel through the same
// ReadFourfoldCells parsing that typed entries take.
FourfoldCells Cells(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    return ReadFourfoldCells({std::to_string(a), std::to_string(b), std::to_string(c), std::to_string(d)});
}

// One table with its R reference figures. The cells are listed a, b, c, d row by row, and R's
// column-wise matrix fill of c(a, c, b, d) gives back the same layout.
struct FourfoldCase {
    const char* name;
    FourfoldCounts cells;
    // m <- matrix(c(a, c, b, d), 2)
    double chi_square, p;                      // chisq.test(m, correct = FALSE)
    double corrected_chi_square, corrected_p;  // chisq.test(m)
    double fisher_p;                           // fisher.test(m)$p.value
    std::array<double, 4> expected;            // t(chisq.test(m)$expected)
    bool haldane;                              // 0.5 added to every cell for OR and RR
    // a*d/(b*c) and exp(log(or) + c(-1, 1) * qnorm(.975) * sqrt(1/a + 1/b + 1/c + 1/d)), cells
    // with 0.5 added when one is 0; the same for (a/(a+b))/(c/(c+d)) with
    // sqrt(1/a - 1/(a+b) + 1/c - 1/(c+d)); p1 - p2 + c(-1, 1) * qnorm(.975) * sqrt(p1(1-p1)/n1 + p2(1-p2)/n2)
    std::array<double, 3> odds_ratio, relative_risk, risk_difference;
};

// Every case runs the full path from typed text to exact figures. A change in the parsing, in the
// panel's choice of correction or in the exact computation shows up here.
TEST(FourfoldExact, AgreesWithR) {
    // First case worked through: n = 70, row totals 30 and 40, column totals 35 and 35, so the
    // expected a is 30 × 35 / 70 = 15. With ad − bc = 500 − 150 = 350, χ² = 350² × 70 / (30 × 40 ×
    // 35 × 35) = 5.8333 and the corrected (350 − 35)² × 70 / 1470000 = 4.725. The odds ratio is
    // 500 / 150 = 3.3333 and the relative risk (20/30) / (15/40) = 1.7778.
    const FourfoldCase cases[] = {
        {"the panel's worked example",
         {20, 10, 15, 25},
         5.833333333,
         0.01572529975,
         4.725,
         0.02972718331,
         0.02895007699,
         {15, 15, 20, 20},
         false,
         {3.333333333, 1.23492514, 8.997396486},
         {1.777777778, 1.107370039, 2.854053944},
         {0.2916666667, 0.06591503699, 0.5174182963}},
        {"Ta below 5",
         {2, 18, 10, 20},
         3.581871345,
         0.05841331346,
         2.416849415,
         0.1200361324,
         0.09149327082,
         {4.8, 15.2, 7.2, 22.8},
         false,
         {0.2222222222, 0.04283519111, 1.152853875},
         {0.3, 0.07332998497, 1.227328767},
         {-0.2333333333, -0.4472066959, -0.01945997076}},
        {"n below 40",
         {1, 9, 8, 12},
         2.857142857,
         0.09096894798,
         1.607142857,
         0.2048938938,
         0.2035143268,
         {3, 7, 6, 14},
         false,
         {0.1666666667, 0.01754278142, 1.58343065},
         {0.25, 0.03609489887, 1.731546616},
         {-0.3, -0.5840257651, -0.01597423491}},
        // fisher.test's help page: the lady tasting tea.
        {"tea tasting",
         {3, 1, 1, 3},
         2,
         0.1572992071,
         0.5,
         0.4795001222,
         0.4857142857,
         {2, 2, 2, 2},
         false,
         {9, 0.3666369319, 220.9270069},
         {3, 0.5012843094, 17.95388332},
         {0.5, -0.1001139595, 1.10011396}},
        {"an empty cell: Haldane's half",
         {0, 10, 5, 15},
         3,
         0.08326451666,
         1.47,
         0.2253456937,
         0.140036209,
         {1.666666667, 8.333333333, 3.333333333, 16.66666667},
         true,
         {0.1341991342, 0.006686892212, 2.693240305},
         {0.173553719, 0.01053646605, 2.858728273},
         {-0.25, -0.4397726968, -0.06022730322}},
        // |ad - bc| = 1 is below n/2: the corrected bracket stays at zero, as chisq.test's does.
        {"no association",
         {0, 1, 1, 30},
         0.03329864724,
         0.8552067004,
         0,
         1,
         1,
         {0.03125, 0.96875, 0.96875, 30.03125},
         true,
         {6.777777778, 0.1859468186, 247.050592},
         {5.333333333, 0.304181212, 93.51151},
         {-0.03225806452, -0.09445459766, 0.02993846863}},
        {"equal cells",
         {10, 10, 10, 10},
         0,
         1,
         0,
         1,
         1,
         {10, 10, 10, 10},
         false,
         {1, 0.2895028711, 3.454197177},
         {1, 0.5380547101, 1.858547061},
         {0, -0.3098975162, 0.3098975162}},
        {"thousands",
         {1000, 1050, 1020, 980},
         1.994832999,
         0.1578364629,
         1.907039781,
         0.1672924557,
         0.1666895407,
         {1022.469136, 1027.530864, 997.5308642, 1002.469136},
         false,
         {0.9150326797, 0.8089429209, 1.035035703},
         {0.956480153, 0.899204678, 1.01740383},
         {-0.02219512195, -0.05298768894, 0.00859744504}},
        {"half a million",
         {120000, 130000, 121000, 128500},
         12.35295137,
         0.0004402898702,
         12.33305519,
         0.000445007482,
         0.0004414260323,
         {120620.6206, 129379.3794, 120379.3794, 129120.6206},
         false,
         {0.9802924348, 0.9694716165, 0.9912340304},
         {0.9897520661, 0.9840829055, 0.995453886},
         {-0.00496993988, -0.007741400051, -0.002198479708}},
    };
    for (const FourfoldCase& c : cases) {
        // SCOPED_TRACE tags every failing expectation with the case name, since all cases share
        // one loop.
        SCOPED_TRACE(c.name);
        const FourfoldCells cells = Cells(c.cells.a, c.cells.b, c.cells.c, c.cells.d);
        const FourfoldCaptions panel = FourfoldChiSquare(cells);
        // The dereference relies on WholeFourfoldCounts accepting the cells, which holds here
        // because every case has whole, non-negative counts. The panel's corrected flag and
        // judgement are passed on so that the exact figures can be compared with what the panel
        // displayed.
        const FourfoldExact e = ComputeFourfoldExact(*WholeFourfoldCounts(cells), panel.corrected, panel.judgement);
        EXPECT_EQ(e.n, c.cells.a + c.cells.b + c.cells.c + c.cells.d);
        // MatchesR takes the R value and a tolerance: 1e-9 for the chi-square figures, and the
        // looser 1e-8 for Fisher's P.
        EXPECT_TRUE(MatchesR(e.chi_square, c.chi_square, 1e-9));
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-9));
        EXPECT_TRUE(MatchesR(e.corrected_chi_square, c.corrected_chi_square, 1e-9));
        EXPECT_TRUE(MatchesR(e.corrected_p, c.corrected_p, 1e-9));
        EXPECT_EQ(e.shown_corrected, panel.corrected);
        // shown_p must be exactly the member that the panel's choice selects, not merely a close
        // value, so it is compared with EXPECT_EQ.
        EXPECT_EQ(e.shown_p, panel.corrected ? e.corrected_p : e.p);
        EXPECT_TRUE(MatchesR(e.fisher_p, c.fisher_p, 1e-8));
        for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(MatchesR(e.expected[k], c.expected[k], 1e-9)) << k;
        // smallest_expected is compared exactly with the minimum of the four expected values, so
        // it has to come from the same doubles rather than from a separate calculation.
        EXPECT_EQ(e.smallest_expected, *std::min_element(e.expected.begin(), e.expected.end()));
        EXPECT_EQ(e.haldane, c.haldane);
        // In the Haldane case {0, 10, 5, 15} the odds ratio becomes 0.5 × 15.5 / (10.5 × 5.5) =
        // 0.1342, the R figure above.
        EXPECT_TRUE(MatchesR(e.odds_ratio.estimate, c.odds_ratio[0], 1e-9));
        EXPECT_TRUE(MatchesR(e.odds_ratio.ci_low, c.odds_ratio[1], 1e-9));
        EXPECT_TRUE(MatchesR(e.odds_ratio.ci_high, c.odds_ratio[2], 1e-9));
        EXPECT_TRUE(MatchesR(e.relative_risk.estimate, c.relative_risk[0], 1e-9));
        EXPECT_TRUE(MatchesR(e.relative_risk.ci_low, c.relative_risk[1], 1e-9));
        EXPECT_TRUE(MatchesR(e.relative_risk.ci_high, c.relative_risk[2], 1e-9));
        EXPECT_TRUE(MatchesR(e.risk_difference.estimate, c.risk_difference[0], 1e-9));
        EXPECT_TRUE(MatchesR(e.risk_difference.ci_low, c.risk_difference[1], 1e-9));
        EXPECT_TRUE(MatchesR(e.risk_difference.ci_high, c.risk_difference[2], 1e-9));
        EXPECT_FALSE(e.verdict_contradicts);  // the warning is no verdict; the others agree
    }
}

TEST(FourfoldExact, TheTableVerdictCanDisagreeAtItsCriticalValue) {
    // χ² = 3.840559 shows as 3.8406 and reaches the printed 3.84: "p < 0.05". The exact critical
    // value is 3.841459, and the exact P is just above 0.05.
    const FourfoldCells cells = Cells(5, 12, 37, 29);
    // Here n = 83 and ad − bc = 145 − 444 = −299, with row totals 17 and 66 and column totals 42
    // and 41. So χ² = 299² × 83 / (17 × 66 × 42 × 41) = 3.8406.
    const FourfoldCaptions panel = FourfoldChiSquare(cells);
    EXPECT_EQ(panel.chi_square, "3.8406");
    EXPECT_EQ(panel.judgement, "p < 0.05");
    EXPECT_FALSE(panel.corrected);
    const FourfoldExact e = ComputeFourfoldExact(*WholeFourfoldCounts(cells), panel.corrected, panel.judgement);
    EXPECT_TRUE(MatchesR(e.shown_p, 0.05002683352, 1e-9));   // chisq.test(matrix(c(5, 37, 12, 29), 2), correct = FALSE)
    EXPECT_TRUE(MatchesR(e.fisher_p, 0.06080456343, 1e-8));  // fisher.test(matrix(c(5, 37, 12, 29), 2))
    // The flag is set because the panel's judgement claims p < 0.05, while shown_p, which is the
    // uncorrected P here, lies just above 0.05.
    EXPECT_TRUE(e.verdict_contradicts);
}

TEST(FourfoldExact, ZeroMarginsAndFractionalCells) {
    // An all-zero table has no margins to divide by. n is 0, and the expected values and Fisher's
    // P come out NaN instead of numbers, whatever the corrected flag and judgement are.
    const FourfoldExact empty = ComputeFourfoldExact({0, 0, 0, 0}, true, "");
    EXPECT_EQ(empty.n, 0);
    EXPECT_TRUE(std::isnan(empty.expected[0]));
    EXPECT_TRUE(std::isnan(empty.fisher_p));

    // The first table has an empty first row and the second an empty second column. The expected
    // values in that row or column are 0, a real minimum rather than NaN, while the tests and
    // effect sizes are NaN.
    for (const FourfoldCounts cells : {FourfoldCounts{0, 0, 5, 45}, FourfoldCounts{7, 0, 3, 0}}) {
        const FourfoldExact e = ComputeFourfoldExact(cells, true, "p > 0.05");
        EXPECT_FALSE(std::isnan(e.smallest_expected));
        EXPECT_EQ(e.smallest_expected, 0);
        EXPECT_TRUE(std::isnan(e.chi_square));
        EXPECT_TRUE(std::isnan(e.corrected_p));
        EXPECT_TRUE(std::isnan(e.fisher_p));
        EXPECT_TRUE(std::isnan(e.odds_ratio.estimate));
        EXPECT_TRUE(std::isnan(e.relative_risk.ci_low));
        EXPECT_TRUE(std::isnan(e.risk_difference.estimate));
        // With no P to compare, the judgement "p > 0.05" is not counted as contradicted.
        EXPECT_FALSE(e.verdict_contradicts);
    }

    // Counts of cases are whole and not negative; the panel takes 2.5 and -1 as typed.
    EXPECT_FALSE(WholeFourfoldCounts(Cells(1, 2, 3, 4)) == std::nullopt);
    // A single fractional or negative cell makes the whole table be rejected with nullopt.
    EXPECT_EQ(WholeFourfoldCounts(ReadFourfoldCells({"2.5", "1", "1", "1"})), std::nullopt);
    EXPECT_EQ(WholeFourfoldCounts(ReadFourfoldCells({"-1", "1", "1", "1"})), std::nullopt);
    // A blank box reads as 0 and a lone dash does not make the table fail. "4.0" is accepted as 4,
    // so wholeness is judged on the value, not on the text.
    const std::optional<FourfoldCounts> blanks = WholeFourfoldCounts(ReadFourfoldCells({"", "3", "-", "4.0"}));
    ASSERT_TRUE(blanks);
    EXPECT_EQ(blanks->a, 0);
    EXPECT_EQ(blanks->d, 4);
    // WholeCount rejects fractions, NaN and a value as large as 2e15. WholeCounts converts a list
    // of whole values, or rejects the entire list when any entry is negative.
    EXPECT_EQ(WholeCount(3.0), 3);
    EXPECT_EQ(WholeCount(0.5), std::nullopt);
    EXPECT_EQ(WholeCount(NAN), std::nullopt);
    EXPECT_EQ(WholeCount(2e15), std::nullopt);
    EXPECT_EQ(WholeCounts(std::vector<double>{1, 2, 3}), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(WholeCounts(std::vector<double>{1, -2, 3}), std::nullopt);
}

TEST(FisherExactTwoByTwo, TablesOfEqualProbabilityCountOnBothSides) {
    // Symmetric margins: the table and its mirror image are equally probable, and both tails are
    // summed; R's fisher.test counts tables within a relative 1e-7 of the observed probability.
    EXPECT_TRUE(MatchesR(FisherExactTwoByTwo({3, 1, 1, 3}), 0.4857142857, 1e-9));
    EXPECT_TRUE(MatchesR(FisherExactTwoByTwo({1, 3, 3, 1}), 0.4857142857, 1e-9));
    EXPECT_TRUE(MatchesR(FisherExactTwoByTwo({4, 0, 0, 4}), 0.02857142857, 1e-9));  // fisher.test(diag(4, 2))
    // Every table has a probability of at most 36/70, so all of them are summed and P is exactly
    // 1.
    EXPECT_EQ(FisherExactTwoByTwo({2, 2, 2, 2}), 1);                                // the most probable table
}

// One paired table with its R reference figures. b and c are the discordant cells, the only cells
// that McNemar's statistic and the discordant odds ratio use.
struct PairedCase {
    const char* name;
    FourfoldCounts cells;
    // m <- matrix(c(a, c, b, d), 2)
    double chi_square, p;                      // mcnemar.test(m, correct = FALSE)
    double corrected_chi_square, corrected_p;  // mcnemar.test(m)
    double exact_p;                            // binom.test(b, b + c)$p.value
    // b / c and ci / (1 - ci) with ci <- binom.test(b, b + c)$conf.int
    double odds_ratio, odds_low, odds_high;
    // po, pe from prop.table(m); kappa <- (po - pe) / (1 - pe); the Fleiss–Cohen–Everitt SE
    double kappa, kappa_se, kappa_low, kappa_high;
};

TEST(PairedChiSquareExact, AgreesWithR) {
    // In the panel's corrected example b = 15 and c = 5. So χ² = (15 − 5)² / 20 = 5, the corrected
    // value is (10 − 1)² / 20 = 4.05 and the odds ratio is 15 / 5 = 3. For kappa, po = 30/50 = 0.6
    // and pe = (25 × 15 + 25 × 35) / 50² = 0.5, so kappa = 0.1 / 0.5 = 0.2.
    const PairedCase cases[] = {
        // mcnemar.test's help page: presidential approval ratings a month apart.
        {"mcnemar.test's help page",
         {794, 150, 86, 570},
         17.3559322,
         3.099293441e-05,
         16.81779661,
         4.114562281e-05,
         3.71593614e-05,
         1.744186047,
         1.329228253,
         2.30097908,
         0.699592668,
         0.01797916507,
         0.664354152,
         0.734831184},
        {"the panel's corrected example",
         {10, 15, 5, 20},
         5,
         0.02534731868,
         4.05,
         0.04417134491,
         0.04138946533,
         3,
         1.03646962,
         10.55114971,
         0.2,
         0.1269960629,
         -0.04890770952,
         0.4489077095},
        {"no agreement at all",
         {0, 30, 12, 0},
         7.714285714,
         0.005478553243,
         6.880952381,
         0.008711912962,
         0.007915897335,
         2.5,
         1.242963135,
         5.361668484,
         -0.6896551724,
         0.170579442,
         -1.023984735,
         -0.3553256096},
        {"c = 0: an unbounded odds ratio",
         {12, 7, 0, 30},
         7,
         0.008150971594,
         5.142857143,
         0.02334220201,
         0.015625,
         INFINITY,
         1.441308519,
         INFINITY,
         0.6773283161,
         0.1068720364,
         0.4678629738,
         0.8867936584},
    };
    for (const PairedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FourfoldCells cells = Cells(c.cells.a, c.cells.b, c.cells.c, c.cells.d);
        const PairedChiSquareCaptions panel = PairedChiSquare(cells);
        // Unlike the fourfold path, the counts go straight in without WholeFourfoldCounts, and
        // only the panel's judgement is passed. shown_corrected is then checked against the
        // panel's own choice.
        const PairedChiSquareExact e = ComputePairedChiSquareExact(c.cells, panel.judgement);
        EXPECT_EQ(e.discordant, c.cells.b + c.cells.c);
        EXPECT_TRUE(MatchesR(e.chi_square, c.chi_square, 1e-9));
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-9));
        EXPECT_TRUE(MatchesR(e.corrected_chi_square, c.corrected_chi_square, 1e-9));
        EXPECT_TRUE(MatchesR(e.corrected_p, c.corrected_p, 1e-9));
        EXPECT_EQ(e.shown_corrected, panel.corrected);
        EXPECT_EQ(e.shown_p, panel.corrected ? e.corrected_p : e.p);
        EXPECT_TRUE(MatchesR(e.exact_p, c.exact_p, 1e-9));
        EXPECT_TRUE(MatchesR(e.discordant_odds_ratio.estimate, c.odds_ratio, 1e-9));
        // The discordant odds ratio's confidence limits use the looser 1e-8, as Fisher's P does
        // above.
        EXPECT_TRUE(MatchesR(e.discordant_odds_ratio.ci_low, c.odds_low, 1e-8));
        EXPECT_TRUE(MatchesR(e.discordant_odds_ratio.ci_high, c.odds_high, 1e-8));
        EXPECT_TRUE(MatchesR(e.kappa, c.kappa, 1e-9));
        EXPECT_TRUE(MatchesR(e.kappa_se, c.kappa_se, 1e-9));
        EXPECT_TRUE(MatchesR(e.kappa_ci_low, c.kappa_low, 1e-9));
        EXPECT_TRUE(MatchesR(e.kappa_ci_high, c.kappa_high, 1e-9));
        EXPECT_FALSE(e.verdict_contradicts);
    }
}

TEST(PairedChiSquareExact, EqualDiscordantCellsAndDegenerateTables) {
    // b = c: the panel's (|b − c| − 1)² / (b + c) = 1/6, where R's mcnemar.test leaves out the
    // correction and gives 0; the P is that of what the panel shows.
    const PairedChiSquareExact equal = ComputePairedChiSquareExact({20, 3, 3, 14}, "p > 0.05");
    EXPECT_TRUE(equal.shown_corrected);
    EXPECT_DOUBLE_EQ(equal.corrected_chi_square, 1.0 / 6);
    EXPECT_TRUE(MatchesR(equal.shown_p, 0.6830913983, 1e-9));  // pchisq(1/6, 1, lower.tail = FALSE)
    // The uncorrected (b − c)² / (b + c) is 0 here, and it is the corrected figure, not this one,
    // that sets the shown P.
    EXPECT_EQ(equal.chi_square, 0);
    EXPECT_EQ(equal.exact_p, 1);  // binom.test(3, 6)$p.value
    EXPECT_TRUE(MatchesR(equal.discordant_odds_ratio.ci_low, 0.1339375882, 1e-8));
    // Kappa worked through: po = 34/40 = 0.85, both margins are 23 and 17, and pe = (23² + 17²) /
    // 40² = 0.51125, so kappa = 0.33875 / 0.48875 = 0.6931.
    EXPECT_TRUE(MatchesR(equal.kappa, 0.6930946292, 1e-9));
    EXPECT_TRUE(MatchesR(equal.kappa_se, 0.1153708891, 1e-9));

    // No discordant pairs: no McNemar test, but perfect agreement.
    const PairedChiSquareExact agree = ComputePairedChiSquareExact({40, 0, 0, 2}, "");
    // With b + c = 0, every McNemar figure and the discordant odds ratio are NaN. Kappa still has
    // po = 1 and pe = (40² + 2²) / 42², which is below 1, so it comes out exactly 1 with a
    // standard error of 0.
    EXPECT_TRUE(std::isnan(agree.chi_square));
    EXPECT_TRUE(std::isnan(agree.shown_p));
    EXPECT_TRUE(std::isnan(agree.exact_p));
    EXPECT_TRUE(std::isnan(agree.discordant_odds_ratio.estimate));
    EXPECT_EQ(agree.kappa, 1);
    EXPECT_EQ(agree.kappa_se, 0);

    // Every pair in one cell: chance agreement is 1 and kappa undefined.
    const PairedChiSquareExact one_cell = ComputePairedChiSquareExact({25, 0, 0, 0}, "");
    // pe = 25² / 25² = 1 makes kappa 0 / 0, and its confidence limits are NaN as well.
    EXPECT_TRUE(std::isnan(one_cell.kappa));
    EXPECT_TRUE(std::isnan(one_cell.kappa_ci_low));
    // An empty table gives n = 0 and NaN for both kappa and the uncorrected P.
    const PairedChiSquareExact none = ComputePairedChiSquareExact({0, 0, 0, 0}, "");
    EXPECT_EQ(none.n, 0);
    EXPECT_TRUE(std::isnan(none.kappa));
    EXPECT_TRUE(std::isnan(none.p));
}

}  // namespace
}  // namespace vz
