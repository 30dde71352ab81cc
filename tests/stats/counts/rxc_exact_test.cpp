/*
 * Checks the exact statistics of an r × c table against R: the chi-square, its P, Cramér's V,
 * expected counts, adjusted residuals and the Fisher–Freeman–Halton P. Each table is laid into the
 * panel's 3 × 4 grid of boxes. RxCChiSquare reads the grid for the panel's printed judgement. The
 * grid's counts and that judgement then go to ComputeRxCExact, which must report as tested only
 * the rows and columns in use. Small tables are expected to be enumerated, while full 3 × 4 and 4
 * × 4 tables fall to a seeded Monte Carlo sample that is checked against R's exact P within kBand
 * standard errors; degenerate input, the size limit, switching Fisher off and cancelling come
 * last.
 */
#include "stats/counts/rxc_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../r_figures.h"
#include "stats/counts/rxc_chi_square.h"

namespace vz {
namespace {

// A Monte Carlo P lies within three of its standard errors of the exact P (a band a correct
// sampler leaves for about 3 seeds in 1000; the seeds are fixed, so the outcome is too).
constexpr double kBand = 3;

// The panel's twelve boxes with the table in its top-left corner.
std::array<double, 12> Grid(const std::vector<std::vector<std::int64_t>>& rows) {
    // The boxes the table does not cover stay 0 from the value-initialisation. Cell (i, j) lands
    // in box 4i + j, for example (1, 2) in box 6, so a table may have at most 3 rows and 4
    // columns.
    std::array<double, 12> x{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) x[4 * i + j] = static_cast<double>(rows[i][j]);
    return x;
}

std::vector<std::int64_t> GridCounts(const std::array<double, 12>& x) {
    std::vector<std::int64_t> out;
    // Each box is truncated to a whole count in grid order, so the result always has 12 entries.
    for (const double v : x) out.push_back(static_cast<std::int64_t>(v));
    return out;
}

// Unlike the 12-slot results, expected and residuals here hold only the tested rows × columns.
struct RxCCase {
    const char* name;
    std::vector<std::vector<std::int64_t>> rows;
    // chisq.test(m): statistic, parameter, p.value; sqrt(X² / (n (min(dim(m)) - 1)))
    double chi_square;
    int df;
    double p, cramers_v;
    // t(chisq.test(m)$expected), t(chisq.test(m)$stdres), over the tested table row by row
    std::vector<double> expected, residuals;
    double fisher_p;  // fisher.test(m, workspace = 2e8)$p.value
    // Every case below expects enumeration.
    FisherMethod method;
};

TEST(RxCExact, AgreesWithR) {
    const RxCCase cases[] = {
        {"the panel's example: a 2 x 3 table in the grid",
         {{20, 30, 50}, {30, 20, 50}},
         4,
         2,
         0.1353352832,
         0.1414213562,
         {25, 25, 50, 25, 25, 50},
         {-1.632993162, 1.632993162, 0, 1.632993162, -1.632993162, 0},
         0.1283039043,
         FisherMethod::kEnumeration},
        {"three rows, two columns",
         {{60, 40}, {30, 70}, {20, 80}},
         37.32057416,
         2,
         7.86937588e-09,
         0.3527065549,
         {36.66666667, 63.33333333, 36.66666667, 63.33333333, 36.66666667, 63.33333333},
         {5.930216195, -5.930216195, -1.694347484, 1.694347484, -4.23586871, 4.23586871},
         1.00731122e-08,
         FisherMethod::kEnumeration},
        // chisq.test's help page: party identification by gender (M).
        {"chisq.test's help page",
         {{762, 327, 468}, {484, 239, 477}},
         30.0701491,
         2,
         2.953589183e-07,
         0.1044358024,
         {703.6713819, 319.6452666, 533.6833515, 542.3286181, 246.3547334, 411.3166485},
         {4.502053521, 0.699451733, -5.315945543, -4.502053521, -0.699451733, 5.315945543},
         3.027479806e-07,
         FisherMethod::kEnumeration},
        {"small counts",
         {{2, 10}, {3, 12}, {1, 15}},
         1.321152402,
         2,
         0.5165536099,
         0.1752839824,
         {1.674418605, 10.3255814, 2.093023256, 12.90697674, 2.23255814, 13.76744186},
         {0.3194583957, -0.3194583957, 0.8375248512, -0.8375248512, -1.122255485, 1.122255485},
         0.5494430041,
         FisherMethod::kEnumeration},
        {"an empty cell",
         {{3, 0, 2}, {1, 4, 1}},
         5.286111111,
         2,
         0.07114355402,
         0.6932211448,
         {1.818181818, 1.818181818, 1.363636364, 2.181818182, 2.181818182, 1.636363636},
         {1.487647552, -2.288688541, 0.8652231568, -1.487647552, 2.288688541, -0.8652231568},
         0.1082251082,
         FisherMethod::kEnumeration},
    };
    for (const RxCCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<double, 12> grid = Grid(c.rows);
        const RxCCaptions panel = RxCChiSquare(grid);
        // The grid is always passed as 3 × 4, so the function must find the table's own size from
        // the rows and columns left empty.
        const RxCExact e = ComputeRxCExact(GridCounts(grid), 3, 4, panel.judgement);
        const int rows = static_cast<int>(c.rows.size()), columns = static_cast<int>(c.rows[0].size());
        EXPECT_EQ(e.tested_rows, rows);
        EXPECT_EQ(e.tested_columns, columns);
        EXPECT_EQ(e.df, c.df);
        EXPECT_TRUE(MatchesR(e.chi_square, c.chi_square, 1e-9));
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-9));
        EXPECT_TRUE(MatchesR(e.cramers_v, c.cramers_v, 1e-9));
        ASSERT_EQ(e.expected.size(), 12u);
        double smallest = INFINITY;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                const std::size_t k = static_cast<std::size_t>(4 * i + j);
                if (i < rows && j < columns) {
                    // t indexes R's compact table while k indexes the grid: for a 3 × 2 table,
                    // cell (2, 1) is t = 2·2 + 1 = 5 but k = 4·2 + 1 = 9.
                    const std::size_t t = static_cast<std::size_t>(i * columns + j);
                    EXPECT_TRUE(MatchesR(e.expected[k], c.expected[t], 1e-9)) << i << "," << j;
                    EXPECT_TRUE(MatchesR(e.adjusted_residuals[k], c.residuals[t], 1e-9)) << i << "," << j;
                    // The smallest expected count is taken over the tested cells only, since the
                    // left-out boxes hold 0.
                    smallest = std::min(smallest, c.expected[t]);
                } else {
                    // A row or column left out has no expected count and no residual.
                    EXPECT_EQ(e.expected[k], 0) << i << "," << j;
                    EXPECT_TRUE(std::isnan(e.adjusted_residuals[k])) << i << "," << j;
                }
            }
        }
        EXPECT_TRUE(MatchesR(e.smallest_expected, smallest, 1e-9));
        EXPECT_EQ(e.fisher.method, c.method);
        EXPECT_TRUE(MatchesR(e.fisher.p, c.fisher_p, 1e-7));
        // An enumerated P has no sampling error, so its Monte Carlo standard error is NaN.
        EXPECT_TRUE(std::isnan(e.fisher.monte_carlo_se));
        // The enumeration must have counted at least one table.
        EXPECT_GT(e.fisher.tables, 0);
        // In each of these cases the exact P agrees with the panel's judgement.
        EXPECT_FALSE(e.verdict_contradicts);
    }
}

TEST(RxCExact, MonteCarloFallsWithinItsStandardErrorOfTheExactP) {
    const struct {
        const char* name;
        std::vector<std::int64_t> cells;
        int rows, columns;
        double chi_square, p;  // chisq.test(m)
        double fisher_p;       // fisher.test(m, workspace = 2e8)$p.value (network algorithm, exact)
    } cases[] = {
        {"the panel's full 3 x 4 example",
         {40, 30, 20, 10, 30, 30, 30, 10, 20, 30, 40, 10},
         3,
         4,
         13.33333333,
         0.03803761028,
         0.03526523403},
        {"a full 3 x 4 table with small expected counts",
         {70, 60, 63, 7, 20, 20, 18, 2, 10, 15, 14, 1},
         3,
         4,
         1.952631579,
         0.9240030754,
         0.9241581022},
        // fisher.test's help page: job satisfaction by income (Job), 4 x 4.
        {"fisher.test's help page",
         {1, 3, 10, 6, 2, 3, 10, 7, 1, 6, 14, 12, 0, 1, 9, 11},
         4,
         4,
         5.965514589,
         0.7433647251,
         0.782684939},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No panel judgement is passed here.
        const RxCExact e = ComputeRxCExact(c.cells, c.rows, c.columns, "");
        EXPECT_TRUE(MatchesR(e.chi_square, c.chi_square, 1e-9));
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-9));
        const FisherFreemanHalton& f = e.fisher;
        EXPECT_EQ(f.method, FisherMethod::kMonteCarlo);
        // These tables are sampled rather than enumerated, with 200000 draws from the default
        // seed.
        EXPECT_EQ(f.tables, 200000);
        EXPECT_EQ(f.seed, kDefaultMonteCarloSeed);
        // The standard error is the binomial one, sqrt(p(1 − p)/draws); for p ≈ 0.035 it is about
        // 0.00041.
        EXPECT_NEAR(f.monte_carlo_se, std::sqrt(f.p * (1 - f.p) / 200000), 1e-15);
        // With that standard error, kBand = 3 allows about ±0.0012 around R's exact P.
        EXPECT_LE(std::fabs(f.p - c.fisher_p), kBand * f.monte_carlo_se) << f.p << " ± " << f.monte_carlo_se;
        // The same seed gives the same P.
        EXPECT_EQ(ComputeFisherFreemanHalton(c.cells, c.rows, c.columns).p, f.p);
    }
}

TEST(RxCExact, MonteCarloAgreesWithTheEnumerationOfTheSameTable) {
    // The chisq.test example, drawn instead of enumerated, from three seeds.
    const std::vector<std::int64_t> cells = {2, 10, 3, 12, 1, 15};
    // With default options this 3 × 2 table is enumerated, which gives the reference P.
    const double exact = ComputeFisherFreemanHalton(cells, 3, 2).p;
    EXPECT_TRUE(MatchesR(exact, 0.5494430041, 1e-8));  // fisher.test(rbind(c(2, 10), c(3, 12), c(1, 15)))
    for (const std::uint64_t seed : {kDefaultMonteCarloSeed, std::uint64_t{1}, std::uint64_t{987654321}}) {
        SCOPED_TRACE(seed);
        const FisherFreemanHalton f =
            ComputeFisherFreemanHalton(cells, 3, 2, {}, {.enumeration_limit = 0, .replicates = 200000, .seed = seed});
        EXPECT_EQ(f.method, FisherMethod::kMonteCarlo);
        EXPECT_EQ(f.seed, seed);
        EXPECT_LE(std::fabs(f.p - exact), kBand * f.monte_carlo_se) << f.p << " ± " << f.monte_carlo_se;
    }
}

TEST(RxCExact, TheTableVerdictCanDisagreeAtItsCriticalValue) {
    // χ² = 5.990268 shows as 5.9903 and reaches the printed 5.99 for df 2: "p < 0.05"; the exact
    // critical value is 5.991465 and the exact P just above 0.05.
    const std::array<double, 12> grid = Grid({{22, 26, 13}, {13, 28, 25}});
    const RxCCaptions panel = RxCChiSquare(grid);
    EXPECT_EQ(panel.chi_square, "5.9903");
    EXPECT_EQ(panel.judgement, "p < 0.05");
    const RxCExact e = ComputeRxCExact(GridCounts(grid), 3, 4, panel.judgement);
    // The chi-square P (0.05003) and the Fisher P (0.0544) both lie above 0.05.
    EXPECT_TRUE(MatchesR(e.p, 0.05002992231, 1e-9));        // chisq.test(m)$p.value
    EXPECT_TRUE(MatchesR(e.fisher.p, 0.0543892373, 1e-7));  // fisher.test(m)$p.value
    EXPECT_TRUE(e.verdict_contradicts);
}

TEST(RxCExact, DegenerateTablesAndCancellation) {
    const struct {
        const char* name;
        std::vector<std::int64_t> cells;
        int rows, columns;
        // n is the total count, reported even where nothing else is computed; it is 0 where the
        // input is rejected.
        std::int64_t n;
    } degenerate[] = {
        {"nothing typed", std::vector<std::int64_t>(12, 0), 3, 4, 0},
        {"one row", {5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 4, 18},
        {"one column", {5, 0, 6, 0, 7, 0}, 3, 2, 18},
        {"a negative count", {5, -1, 6, 7}, 2, 2, 0},
        {"the wrong number of cells", {5, 1, 6}, 2, 2, 0},
    };
    for (const auto& c : degenerate) {
        SCOPED_TRACE(c.name);
        // A judgement is given, yet without a P no contradiction may be flagged.
        const RxCExact e = ComputeRxCExact(c.cells, c.rows, c.columns, "p > 0.05");
        EXPECT_EQ(e.n, c.n);
        EXPECT_TRUE(std::isnan(e.chi_square));
        EXPECT_TRUE(std::isnan(e.p));
        EXPECT_TRUE(std::isnan(e.cramers_v));
        EXPECT_TRUE(std::isnan(e.fisher.p));
        EXPECT_EQ(e.fisher.method, FisherMethod::kNone);
        EXPECT_FALSE(e.verdict_contradicts);
    }
    // A 2 × 2 table with an all-zero second column reduces to one column, so it has no Fisher P.
    EXPECT_TRUE(std::isnan(ComputeFisherFreemanHalton(std::vector<std::int64_t>{3, 0, 4, 0}, 2, 2).p));

    // Beyond the largest n the chi-square stands alone.
    const RxCExact huge = ComputeRxCExact(std::vector<std::int64_t>{400000, 300000, 200000, 350000}, 2, 2, "");
    EXPECT_FALSE(std::isnan(huge.p));
    EXPECT_EQ(huge.fisher.method, FisherMethod::kNone);

    // Without the Fisher–Freeman–Halton test, or cancelled in it: the rest stands.
    const std::vector<std::int64_t> full = {40, 30, 20, 10, 30, 30, 30, 10, 20, 30, 40, 10};
    // The options with fisher = false skip the exact test, and the chi-square P still matches.
    const RxCExact quick = ComputeRxCExact(full, 3, 4, "", {}, {.fisher = false});
    EXPECT_TRUE(MatchesR(quick.p, 0.03803761028, 1e-9));
    EXPECT_EQ(quick.fisher.method, FisherMethod::kNone);
    // About 490 looks while the enumeration runs up to its limit, then one every 4096 draws.
    for (const int looks_before_cancel : {0, 100, 500}) {
        SCOPED_TRACE(looks_before_cancel);
        int looks = 0;
        // The check counts its own calls and asks to cancel once it has been called
        // looks_before_cancel times. With 0 it cancels at the first look; with 500 it cancels past
        // the roughly 490 enumeration looks, during sampling.
        const RxCExact e = ComputeRxCExact(full, 3, 4, "", [&] { return looks++ >= looks_before_cancel; });
        EXPECT_TRUE(MatchesR(e.p, 0.03803761028, 1e-9));
        // Cancelling empties only the Fisher result; the chi-square P survives.
        EXPECT_TRUE(e.fisher.cancelled);
        EXPECT_TRUE(std::isnan(e.fisher.p));
        EXPECT_EQ(e.fisher.method, FisherMethod::kNone);
    }
}

}  // namespace
}  // namespace vz
