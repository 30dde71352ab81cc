/*
 * Checks Levene's and the Brown–Forsythe test against R's ANOVA of absolute deviations from each
 * group's mean or median. It also checks the variance-ratio F test from summaries against R's
 * var.test. The Levene inputs are groups sorted first and passed as spans, with a cancellation
 * callback. The NaN cases cover too few values, an empty group, no spread in the deviations, and
 * cancellation.
 */
#include "stats/spread_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "agrees_with_r.h"

namespace vz {
namespace {

// Returns a sorted copy, because LeveneOfSorted is given each group already in order.
std::vector<double> Sorted(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return x;
}

// R: anova(lm(abs(y - ave(y, g, FUN = mean)) ~ g)) for Levene's test, FUN = median for the
// Brown–Forsythe test (car::leveneTest(y ~ g, center = mean / median) gives the same).
TEST(Levene, AgreesWithTheAnovaOfAbsoluteDeviationsInR) {
    const std::vector<double> sleep1 = Sorted({0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0});
    const std::vector<double> sleep2 = Sorted({1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4});
    // The spans only view the vectors above, which must outlive every use of the array.
    const std::array<std::span<const double>, 2> sleep = {sleep1, sleep2};
    // warpbreaks$breaks by tension L, M, H.
    const std::vector<double> low = Sorted({26, 30, 54, 25, 70, 52, 51, 26, 67, 27, 14, 29, 19, 29, 31, 41, 20, 44});
    const std::vector<double> medium = Sorted({18, 21, 29, 17, 12, 18, 35, 30, 36, 42, 26, 19, 16, 39, 28, 21, 39, 29});
    const std::vector<double> high = Sorted({36, 21, 24, 18, 10, 43, 28, 15, 26, 20, 21, 24, 17, 13, 15, 15, 16, 28});
    const std::array<std::span<const double>, 3> warpbreaks = {low, medium, high};
    const struct {
        const char* name;
        std::span<const std::span<const double>> groups;
        SpreadCentre centre;
        FTestFigures r;
    } cases[] = {
        {"sleep, mean", sleep, SpreadCentre::kMean, {0.6197235329, 1, 18, 0.4413930597}},
        {"sleep, median", sleep, SpreadCentre::kMedian, {0.2482049608, 1, 18, 0.6243742854}},
        {"warpbreaks, mean", warpbreaks, SpreadCentre::kMean, {7.344055849, 2, 51, 0.001574441982}},
        {"warpbreaks, median", warpbreaks, SpreadCentre::kMedian, {2.818047666, 2, 51, 0.06904945194}},
    };
    for (const auto& c : cases) {
        const FTestFigures f = LeveneOfSorted(c.groups, c.centre, {});
        EXPECT_R(f.f, c.r.f) << c.name;
        // Degrees of freedom are whole counts, so they are compared exactly, unlike F and p.
        EXPECT_EQ(f.df1, c.r.df1) << c.name;
        EXPECT_EQ(f.df2, c.r.df2) << c.name;
        EXPECT_R(f.p, c.r.p) << c.name;
    }
}

TEST(Levene, TooFewValuesOrNoSpreadOfTheDeviationsGiveNaN) {
    const std::vector<double> one = {4};
    const std::vector<double> two = {1, 3};
    const std::vector<double> fives = {5, 5, 5};
    const std::vector<double> none;
    // Two single values give N = 2 and k = 2, so the denominator degrees of freedom are zero and F
    // is NaN.
    const std::array<std::span<const double>, 2> single_values = {one, one};  // N − k = 0
    const std::array<std::span<const double>, 2> with_empty = {two, none};
    const std::array<std::span<const double>, 2> constant = {fives, fives};
    for (const auto centre : {SpreadCentre::kMean, SpreadCentre::kMedian}) {
        EXPECT_TRUE(std::isnan(LeveneOfSorted(single_values, centre, {}).f));
        EXPECT_TRUE(std::isnan(LeveneOfSorted(with_empty, centre, {}).f));
        // Every deviation from the centre is zero in both groups, leaving no spread to compare, so
        // p is NaN.
        EXPECT_TRUE(std::isnan(LeveneOfSorted(constant, centre, {}).p));
        const std::array<std::span<const double>, 2> fine = {two, fives};
        // Groups that would otherwise give figures must still yield a NaN p when the callback
        // cancels at once.
        EXPECT_TRUE(std::isnan(LeveneOfSorted(fine, centre, [] { return true; }).p));
    }
}

TEST(VarianceRatio, AgreesWithRVarTest) {
    // var.test(x, y) of the sleep groups, and from summaries with the var.test formula:
    // f <- s1^2/s2^2; 2 * min(pf(f, n1 - 1, n2 - 1), pf(f, n1 - 1, n2 - 1, lower.tail = FALSE)).
    const struct {
        SampleSummary a;
        SampleSummary b;
        FTestFigures r;
    } cases[] = {
        {{10, 0.75, 1.78900965776}, {10, 2.33, 2.00224873580}, {0.798342618, 9, 9, 0.7427199317}},
        {{8, 5.2, 1.1}, {13, 3.9, 2.5}, {0.1936, 7, 12, 0.03786308705}},
        {{10, 10, 2}, {10, 12.4, 2}, {1, 9, 9, 1}},
    };
    for (const auto& c : cases) {
        const FTestFigures f = VarianceRatioTest(c.a, c.b);
        EXPECT_R(f.f, c.r.f);
        EXPECT_EQ(f.df1, c.r.df1);
        EXPECT_EQ(f.df2, c.r.df2);
        EXPECT_R(f.p, c.r.p);
    }
    // An SD marked not computable, or an SD of zero in the first summary, gives NaN instead of a
    // ratio.
    EXPECT_TRUE(std::isnan(VarianceRatioTest({1, 3, kNotComputable}, {5, 2, 1}).f));
    EXPECT_TRUE(std::isnan(VarianceRatioTest({4, 3, 0}, {5, 2, 1}).f));
}

}  // namespace
}  // namespace vz
