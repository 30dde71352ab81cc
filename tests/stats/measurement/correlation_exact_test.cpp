/*
 * Checks the exact Pearson correlation, the least-squares line with its bands, and Spearman's rank
 * correlation against figures taken from R. Each data set is first turned into integers in
 * ten-thousandths. For Pearson, these integers are summed into CoMomentSums.
 * ComputeCorrelationExact takes those sums together with the panel's own judgement text from
 * RecomputeCorrelation, so that it can flag a verdict the exact P contradicts. RegressionBandAt
 * then reads fitted values and intervals off that result. ComputeSpearman takes the two integer
 * lists directly, plus an optional callback that it consults along the way and that can cancel the
 * run.
 */
#include "stats/measurement/correlation_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../r_figures.h"
#include "stats/measurement/correlation.h"

namespace vz {
namespace {

// Scales by 10000 and rounds to the nearest integer, halves away from zero, which is the form the
// grid stores values in. For example, 44.4 becomes 444000 and 1000000.1 becomes 10000001000.
std::vector<std::int64_t> TenThousandths(const std::vector<double>& values) {
    std::vector<std::int64_t> out;
    for (const double v : values) out.push_back(std::llround(v * 10000));
    return out;
}

// Adds the pairs in order. The loop runs over x's length and indexes y with it, so y must hold at
// least as many values as x.
CoMomentSums Sums(const std::vector<double>& x, const std::vector<double>& y) {
    CoMomentSums sums;
    const std::vector<std::int64_t> rx = TenThousandths(x), ry = TenThousandths(y);
    for (std::size_t k = 0; k < rx.size(); ++k) sums.Add(rx[k], ry[k]);
    return sums;
}

// One row of R's predict output at x: the fitted value, the confidence interval of the mean, then
// the prediction interval.
struct Band {
    double x, fit, mean_low, mean_high, prediction_low, prediction_high;
};

// One data set with R's figures for the correlation test, the coefficient table of lm and the
// bands at a few x values.
struct PearsonCase {
    const char* name;
    std::vector<double> x, y;
    // cor.test(x, y): r, t, p and the 95% interval
    double r, t, p, r_ci_low, r_ci_high;
    // summary(lm(y ~ x)): R², sigma and the coefficient rows; confint(lm(y ~ x))
    double r_squared, residual_sd;
    // Each coefficient row follows R's columns in order: estimate, standard error, t, P, then the
    // 95% confidence limits.
    double intercept, intercept_se, intercept_t, intercept_p, intercept_low, intercept_high;
    double slope, slope_se, slope_t, slope_p, slope_low, slope_high;
    // predict(lm(y ~ x), data.frame(x = ...), interval = "confidence" / "prediction")
    std::vector<Band> bands;
    double relative;  // the agreement R's own arithmetic allows
};

TEST(CorrelationExact, PearsonAndTheLineAgreeWithR) {
    const PearsonCase cases[] = {
        {"the panel's worked example",
         {1, 2, 3, 4, 5},
         {2, 4, 5, 4, 5},
         0.7745966692,
         2.121320344,
         0.1240270627,
         -0.3400820352,
         0.9842357552,
         0.6,
         0.894427191,
         2.2,
         0.9380831520,
         2.345207880,
         0.1007434561,
         -0.7853992610,
         5.185399261,
         0.6,
         0.2828427125,
         2.121320344,
         0.1240270627,
         -0.3001317453,
         1.500131745,
         {{0, 2.2, -0.785399261, 5.185399261, -1.9249218582, 6.324921858},
          {3, 4.0, 2.727021478, 5.272978522, 0.8818521673, 7.118147833},
          {7, 6.4, 2.581064434, 10.218935566, 1.6369505095, 11.163049490}},
         1e-8},
        // The example of R's help page of cor.test.
        {"cor.test's help page",
         {44.4, 45.9, 41.9, 53.3, 44.7, 44.1, 50.7, 45.2, 60.1},
         {2.6, 3.1, 2.5, 5.0, 3.6, 4.0, 5.2, 2.8, 3.8},
         0.5711815576,
         1.841082638,
         0.1081730543,
         -0.149742633,
         0.8955794618,
         0.3262483717,
         0.8673229158,
         -1.02410716490,
         2.54019981995,
         -0.4031600809,
         0.6988603430,
         -7.03072526305,
         4.9825109332,
         0.09718095395,
         0.05278467785,
         1.8410826381,
         0.1081730543,
         -0.02763497541,
         0.2219968833,
         {{40, 2.863130993, 1.672382957, 4.053879030, 0.4916246857, 5.234637300},
          {50, 3.834940533, 3.098738132, 4.571142933, 1.6559143156, 6.013966749}},
         1e-8},
        // Values near a million that differ in the first decimal: the exact sums keep every digit.
        // R's lm solves with a QR decomposition of the uncentred X and agrees to about 1e-8 here.
        {"values near a million",
         {1000000.1, 1000000.3, 1000000.2, 1000000.6, 1000000.4},
         {5.2, 4.1, 4.8, 3.3, 3.9},
         -0.9803956608,
         -8.618068085,
         0.003285344594,
         -0.998762399,
         -0.7267226735,
         0.9611756518,
         0.1707165605,
         3.824329807e+06,
         4.437567102e+05,
         8.618077695,
         0.003285333945,
         2.412097904e+06,
         5.236561710e+06,
         -3.824324323,
         0.4437565682,
         -8.618068095,
         0.003285344582,
         -5.236555774,
         -2.412092872,
         {{1000000.35, 4.145270269, 3.898634649, 4.391905889, 3.548612927, 4.741927612}},
         2e-6},
    };
    for (const PearsonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own sums, so nothing carries over between cases.
        const CoMomentSums sums = Sums(c.x, c.y);
        // Away from the table's boundaries the panel's judgement and the exact P agree.
        const CorrelationExact e = ComputeCorrelationExact(sums, RecomputeCorrelation(sums).judgement);
        EXPECT_FALSE(e.verdict_contradicts);
        EXPECT_EQ(e.n, static_cast<std::int64_t>(c.x.size()));
        // df is n − 2; for example, the five pairs of the first case give df 3.
        EXPECT_EQ(e.df, static_cast<double>(c.x.size() - 2));
        // r, t, P and the interval of r are held to 1e-8 in every case, even the one near a
        // million, because the exact sums keep all digits.
        EXPECT_TRUE(MatchesR(e.r, c.r, 1e-8));
        EXPECT_TRUE(MatchesR(e.t, c.t, 1e-8));
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-8));
        EXPECT_TRUE(MatchesR(e.r_ci_low, c.r_ci_low, 1e-8));
        EXPECT_TRUE(MatchesR(e.r_ci_high, c.r_ci_high, 1e-8));
        EXPECT_TRUE(MatchesR(e.r_squared, c.r_squared, 1e-8));
        // The regression figures use the case's own tolerance. It is 1e-8 except for the values
        // near a million, where it is 2e-6.
        EXPECT_TRUE(MatchesR(e.residual_sd, c.residual_sd, c.relative));
        EXPECT_TRUE(MatchesR(e.intercept.estimate, c.intercept, c.relative));
        EXPECT_TRUE(MatchesR(e.intercept.se, c.intercept_se, c.relative));
        EXPECT_TRUE(MatchesR(e.intercept.t, c.intercept_t, c.relative));
        // Coefficient P values get ten times the case tolerance, for example 2e-5 for the case
        // near a million.
        EXPECT_TRUE(MatchesR(e.intercept.p, c.intercept_p, c.relative * 10));
        EXPECT_TRUE(MatchesR(e.intercept.ci_low, c.intercept_low, c.relative));
        EXPECT_TRUE(MatchesR(e.intercept.ci_high, c.intercept_high, c.relative));
        EXPECT_TRUE(MatchesR(e.slope.estimate, c.slope, c.relative));
        EXPECT_TRUE(MatchesR(e.slope.se, c.slope_se, c.relative));
        EXPECT_TRUE(MatchesR(e.slope.t, c.slope_t, c.relative));
        EXPECT_TRUE(MatchesR(e.slope.p, c.slope_p, c.relative * 10));
        EXPECT_TRUE(MatchesR(e.slope.ci_low, c.slope_low, c.relative));
        EXPECT_TRUE(MatchesR(e.slope.ci_high, c.slope_high, c.relative));
        for (const Band& b : c.bands) {
            SCOPED_TRACE(b.x);
            // Evaluates the fitted line and both intervals of the result at b.x.
            const RegressionBand band = RegressionBandAt(e, b.x);
            EXPECT_TRUE(MatchesR(band.fit, b.fit, c.relative));
            EXPECT_TRUE(MatchesR(band.mean_low, b.mean_low, c.relative));
            EXPECT_TRUE(MatchesR(band.mean_high, b.mean_high, c.relative));
            EXPECT_TRUE(MatchesR(band.prediction_low, b.prediction_low, c.relative));
            EXPECT_TRUE(MatchesR(band.prediction_high, b.prediction_high, c.relative));
        }
    }
}

TEST(CorrelationExact, TheTableVerdictCanDisagreeBetweenItsRows) {
    // 43 pairs: df 41 reads the table's df 40 row (2.021), while the exact critical t is 2.0195.
    // r = 0.300854 shows as 0.3009, whose t of 2.0203 stays below 2.021: "p > 0.05"; the exact P
    // is below 0.05.
    std::vector<double> x;
    // x is 1..43, which matches the cor.test(1:43, y) calls quoted below.
    for (int k = 1; k <= 43; ++k) x.push_back(k);
    const std::vector<double> y = {-17, -3, -10, -6,  7,  17, 2,  9,  22, 9,  -3, -3, 11,  3, 5,
                                   11,  21, -5,  13,  12, 10, -3, -3, -6, -2, 15, 31, -12, 9, 13,
                                   6,   21, 3,   -15, 11, 6,  10, 16, 6,  9,  16, 23, 8};
    const CoMomentSums sums = Sums(x, y);
    const CorrelationCaptions panel = RecomputeCorrelation(sums);
    // The panel shows r only to four decimals, and its verdict is read from that rounded value.
    EXPECT_EQ(panel.r, "0.3009");
    EXPECT_EQ(panel.judgement, "p > 0.05");
    const CorrelationExact e = ComputeCorrelationExact(sums, panel.judgement);
    EXPECT_TRUE(MatchesR(e.t, 2.0199891, 1e-7));   // cor.test(1:43, y)
    EXPECT_TRUE(MatchesR(e.p, 0.04995151, 1e-6));  // cor.test(1:43, y)$p.value
    // The exact P of 0.04995 is below 0.05 while the panel said "p > 0.05", so the contradiction
    // is flagged.
    EXPECT_TRUE(e.verdict_contradicts);
}

TEST(CorrelationExact, PerfectAndDegenerateData) {
    // A perfect line: r = 1, t infinite and P 0 as cor.test gives them; no residual variance.
    const CorrelationExact perfect = ComputeCorrelationExact(Sums({1, 2, 3}, {2, 4, 6}), "完全正相关");
    EXPECT_EQ(perfect.r, 1);
    EXPECT_EQ(perfect.t, INFINITY);
    EXPECT_EQ(perfect.p, 0);
    EXPECT_TRUE(std::isnan(perfect.r_ci_low));  // Fisher's z needs four pairs
    EXPECT_EQ(perfect.residual_sd, 0);
    // The data lie on y = 2x exactly, so the slope is 2 and the intercept is 0, with zero residual
    // variance.
    EXPECT_EQ(perfect.slope.estimate, 2);
    EXPECT_EQ(perfect.slope.se, 0);
    EXPECT_EQ(perfect.slope.p, 0);
    EXPECT_EQ(perfect.intercept.estimate, 0);
    EXPECT_TRUE(std::isnan(perfect.intercept.t));  // 0 / 0
    EXPECT_FALSE(perfect.verdict_contradicts);

    // These points lie on y = 10 − 2x, so r is exactly −1 and t is negative infinity.
    const CorrelationExact reversed = ComputeCorrelationExact(Sums({1, 2, 3, 4}, {8, 6, 4, 2}), "完全负相关");
    EXPECT_EQ(reversed.r, -1);
    EXPECT_EQ(reversed.t, -INFINITY);
    EXPECT_EQ(reversed.r_ci_low, -1);  // tanh(atanh(-1) ± ...) as cor.test gives it
    EXPECT_EQ(reversed.r_ci_high, -1);

    const struct {
        const char* name;
        std::vector<double> x, y;
        bool line;  // slope and intercept exist
    } degenerate[] = {
        {"no pairs", {}, {}, false},
        {"two pairs", {1, 2}, {2, 4}, false},
        {"every X equal", {2, 2, 2}, {1, 5, 3}, false},
        {"every Y equal", {1, 2, 3, 4}, {3, 3, 3, 3}, true},
    };
    for (const auto& c : degenerate) {
        SCOPED_TRACE(c.name);
        // Every case passes "p > 0.05". With r and P NaN, the expectations below require no
        // contradiction flag.
        const CorrelationExact e = ComputeCorrelationExact(Sums(c.x, c.y), "p > 0.05");
        EXPECT_EQ(e.n, static_cast<std::int64_t>(c.x.size()));
        EXPECT_TRUE(std::isnan(e.r));
        EXPECT_TRUE(std::isnan(e.p));
        EXPECT_TRUE(std::isnan(e.r_ci_low));
        EXPECT_TRUE(std::isnan(e.r_squared));
        EXPECT_FALSE(e.verdict_contradicts);
        // The line exists only when Y is constant. No pairs, two pairs and constant X all leave
        // the slope and the fitted value NaN.
        EXPECT_EQ(std::isnan(e.slope.estimate), !c.line);
        EXPECT_EQ(std::isnan(RegressionBandAt(e, 1).fit), !c.line);
    }
    // Every Y equal: the horizontal line through the mean, fitted without error.
    const CorrelationExact flat = ComputeCorrelationExact(Sums({1, 2, 3, 4}, {3, 3, 3, 3}), "");
    EXPECT_EQ(flat.slope.estimate, 0);
    EXPECT_EQ(flat.intercept.estimate, 3);
    EXPECT_EQ(flat.residual_sd, 0);
    EXPECT_TRUE(std::isnan(flat.slope.t));
    // A NaN x gives a NaN fit even though this line exists.
    EXPECT_TRUE(std::isnan(RegressionBandAt(flat, NAN).fit));
}

struct SpearmanCase {
    const char* name;
    std::vector<double> x, y;
    double rho, s, p;  // cor.test(x, y, method = "spearman"): estimate, statistic, p.value
    // The P method ComputeSpearman must report. In these cases, nine or fewer pairs without ties
    // use exact permutations, twelve pairs use the Edgeworth series, and ties use the t
    // distribution.
    SpearmanPMethod method;
    // Whether ComputeSpearman must report ties among the ranks.
    bool ties;
};

TEST(Spearman, AgreesWithRsCorTest) {
    // S is the sum of squared rank differences. For "four pairs", the ranks 1,3,2,4 against
    // 1,2,3,4 give S = 0+1+1+0 = 2 and rho = 1 − 6·2/(4³ − 4) = 0.8. Reversing Y in the
    // twelve-pair case turns S = 130 into 572 − 130 = 442, where 572 = n(n² − 1)/3, with the same
    // P.
    const SpearmanCase cases[] = {
        {"cor.test's help page: nine pairs, every permutation counted",
         {44.4, 45.9, 41.9, 53.3, 44.7, 44.1, 50.7, 45.2, 60.1},
         {2.6, 3.1, 2.5, 5.0, 3.6, 4.0, 5.2, 2.8, 3.8},
         0.6,
         48,
         0.09679783951,
         SpearmanPMethod::kExactPermutations,
         false},
        {"four pairs", {1, 2, 3, 4}, {1, 3, 2, 4}, 0.8, 2, 0.3333333333, SpearmanPMethod::kExactPermutations, false},
        {"a perfect ranking of five",
         {1, 2, 3, 4, 5},
         {10, 20, 30, 40, 50},
         1,
         0,
         0.01666666667,
         SpearmanPMethod::kExactPermutations,
         false},
        {"twelve pairs: the Edgeworth series",
         {3, 1, 4, 15, 9, 2, 6, 5, 35, 8, 97, 93},
         {2, 7, 18, 28, 1, 8, 28.5, 45, 90, 4, 52, 35},
         0.5454545455,
         130,
         0.07067890506,
         SpearmanPMethod::kEdgeworth,
         false},
        {"the same, reversed: the upper tail",
         {3, 1, 4, 15, 9, 2, 6, 5, 35, 8, 97, 93},
         {-2, -7, -18, -28, -1, -8, -28.5, -45, -90, -4, -52, -35},
         -0.5454545455,
         442,
         0.07067890506,
         SpearmanPMethod::kEdgeworth,
         false},
        {"ties: the t approximation",
         {1, 2, 2, 3, 4, 5, 5, 6},
         {2, 1, 3, 3, 5, 4, 6, 7},
         0.9030468881,
         8.144061402,
         0.002115916119,
         SpearmanPMethod::kTDistribution,
         true},
        {"the panel's worked example (ties in Y)",
         {1, 2, 3, 4, 5},
         {2, 4, 5, 4, 5},
         0.7378647874,
         5.242704253,
         0.1546185231,
         SpearmanPMethod::kTDistribution,
         true},
    };
    for (const SpearmanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes the lists in ten-thousandths, like the grid's data, with no cancel callback.
        const SpearmanExact e = ComputeSpearman(TenThousandths(c.x), TenThousandths(c.y));
        EXPECT_EQ(e.n, static_cast<std::int64_t>(c.x.size()));
        EXPECT_TRUE(MatchesR(e.rho, c.rho, 1e-9));
        EXPECT_TRUE(MatchesR(e.s, c.s, 1e-9));
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-9));
        EXPECT_EQ(e.method, c.method);
        EXPECT_EQ(e.ties, c.ties);
        EXPECT_FALSE(e.cancelled);
    }
}

// The three sizes straddle the change of method: 1290 pairs still use the Edgeworth series, and
// 1291 and 1300 use the t distribution.
TEST(Spearman, AS89UpTo1290PairsAndTheTDistributionBeyond) {
    // x = 1..n, y = (37 x mod 1301) + 0.02 x: no ties.
    const struct {
        int n;
        double rho, s, p;  // cor.test(x, y, method = "spearman")
        SpearmanPMethod method;
    } cases[] = {
        {1290, 0.02528485804, 348734836, 0.3641414314, SpearmanPMethod::kEdgeworth},
        {1291, 0.02630311289, 349181316, 0.3450002254, SpearmanPMethod::kTDistribution},
        {1300, 0.04110779128, 351114156, 0.138509902, SpearmanPMethod::kTDistribution},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<std::int64_t> x, y;
        // x = k and y = (37k mod 1301) + 0.02k, written in ten-thousandths, so 0.02 becomes 200.
        for (std::int64_t k = 1; k <= c.n; ++k) {
            x.push_back(k * 10000);
            y.push_back((k * 37 % 1301) * 10000 + k * 200);
        }
        const SpearmanExact e = ComputeSpearman(x, y);
        EXPECT_TRUE(MatchesR(e.rho, c.rho, 1e-9));
        EXPECT_TRUE(MatchesR(e.s, c.s, 1e-9));
        // P is held to 1e-8, while rho and S are held to 1e-9.
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-8));
        EXPECT_EQ(e.method, c.method);
        EXPECT_FALSE(e.ties);
    }
}

TEST(Spearman, DegenerateDataAndCancellation) {
    const std::vector<std::int64_t> five = {1, 2, 3, 4, 5}, same = {7, 7, 7, 7, 7};
    // A constant list has no spread of ranks, so rho is NaN whichever side it is on.
    EXPECT_TRUE(std::isnan(ComputeSpearman(five, same).rho));
    EXPECT_TRUE(std::isnan(ComputeSpearman(same, five).p));
    EXPECT_EQ(ComputeSpearman(same, five).method, SpearmanPMethod::kNone);
    const std::vector<std::int64_t> two = {1, 2};
    // With two pairs, P is NaN, yet n still reports the two pairs.
    EXPECT_TRUE(std::isnan(ComputeSpearman(two, two).p));
    EXPECT_EQ(ComputeSpearman(two, two).n, 2);
    EXPECT_TRUE(std::isnan(ComputeSpearman({}, {}).rho));
    EXPECT_TRUE(std::isnan(ComputeSpearman(five, two).rho));  // not paired

    // A cancel that comes at once, and one that comes after a few looks: nothing but the flag.
    std::vector<std::int64_t> x(100000), y(100000);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = static_cast<std::int64_t>(k * 7919 % 100003);
        y[k] = static_cast<std::int64_t>(k % 1000);
    }
    for (const int looks_before_cancel : {0, 3, 40, 70}) {
        SCOPED_TRACE(looks_before_cancel);
        int looks = 0;
        // The post-increment makes the first call return whether 0 >= looks_before_cancel. With 0
        // the run cancels on its first look; otherwise it cancels on look number
        // looks_before_cancel + 1.
        const SpearmanExact e = ComputeSpearman(x, y, [&] { return looks++ >= looks_before_cancel; });
        EXPECT_TRUE(e.cancelled);
        EXPECT_TRUE(std::isnan(e.rho));
        EXPECT_TRUE(std::isnan(e.p));
    }
    int looks = 0;
    // ++looks is always positive, so this callback never cancels. It only counts how often it is
    // consulted.
    const SpearmanExact done = ComputeSpearman(x, y, [&] { return ++looks < 0; });
    EXPECT_FALSE(done.cancelled);
    EXPECT_FALSE(std::isnan(done.p));
    EXPECT_GT(looks, 100);  // consulted all along, every few thousand pairs
}

// Only rows where both texts are numbers form pairs. Row 0 (1, 2.5) and row 3 (4, −4) qualify.
// "x", the blank and the rows without a partner are dropped, and the values come back in
// ten-thousandths.
TEST(Spearman, CompletePairsOfTheGrid) {
    PairedSampleLists lists;
    lists.list(0).Assign({"1", "2", "", "4", "5", "6"});
    lists.list(1).Assign({"2.5", "x", "3", "-4"});
    const CompletePairs pairs = CollectCompletePairs(lists);
    EXPECT_EQ(pairs.x, (std::vector<std::int64_t>{10000, 40000}));
    EXPECT_EQ(pairs.y, (std::vector<std::int64_t>{25000, -40000}));
}

}  // namespace
}  // namespace vz
