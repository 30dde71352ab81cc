#include "stats/rank_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "agrees_with_r.h"
#include "stats/distributions.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

std::vector<double> Sorted(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return x;
}

// The sleep data of R's t.test and wilcox.test help pages: extra hours of sleep with two drugs.
const std::vector<double> kSleep1 = {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0};
const std::vector<double> kSleep2 = {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};

// round(sin(1:60) * 5, 4) and round(cos(1:55) * 5 + 1, 4): over 50 values, no ties.
std::vector<double> Wave(int n, double (*f)(double), double scale, double shift) {
    std::vector<double> x;
    for (int i = 1; i <= n; ++i) x.push_back(std::round((f(i) * scale + shift) * 10000) / 10000);
    return x;
}

TEST(MannWhitney, AgreesWithRWilcoxTest) {
    const struct {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        double w;
        double p;
        bool exact;
    } cases[] = {
        // wilcox.test(x, y): the permeability constants of the help page, exact without ties.
        {"help page",
         {0.80, 0.83, 1.89, 1.04, 1.45, 1.38, 1.91, 1.64, 0.73, 1.46},
         {1.15, 0.88, 0.90, 0.74, 1.21},
         35,
         0.2544122544,
         true},
        // wilcox.test(extra ~ group, data = sleep): ties, so the normal approximation.
        {"sleep", kSleep1, kSleep2, 25.5, 0.06932757543, false},
        // 60 and 55 values: normal approximation without ties.
        {"over 50", Wave(60, std::sin, 5, 0), Wave(55, std::cos, 5, 1), 1418, 0.1949234112, false},
        // wilcox.test(c(1, 2), c(3, 4)): the smallest exact case.
        {"two and two", {1, 2}, {3, 4}, 0, 0.3333333333, true},
    };
    for (const auto& c : cases) {
        const RankSumFigures r = MannWhitneyOfSorted(Sorted(c.x), Sorted(c.y), {});
        EXPECT_EQ(r.w, c.w) << c.name;
        EXPECT_R(r.p, c.p) << c.name;
        EXPECT_EQ(r.exact, c.exact) << c.name;
        // The other order gives W' = m·n − W and the same P.
        const RankSumFigures swapped = MannWhitneyOfSorted(Sorted(c.y), Sorted(c.x), {});
        EXPECT_EQ(swapped.w, static_cast<double>(c.x.size() * c.y.size()) - c.w) << c.name;
        EXPECT_R(swapped.p, c.p) << c.name;
        if (!c.exact) {
            EXPECT_R(TwoSidedNormalP(r.z), r.p) << c.name;
        }
        EXPECT_EQ(std::signbit(r.z), r.w < static_cast<double>(c.x.size() * c.y.size()) / 2) << c.name;
    }
}

TEST(MannWhitney, NothingToRankGivesNaN) {
    const std::vector<double> empty;
    const std::vector<double> fives = {5, 5, 5};
    EXPECT_TRUE(std::isnan(MannWhitneyOfSorted(empty, fives, {}).p));
    const RankSumFigures tied = MannWhitneyOfSorted(fives, fives, {});
    EXPECT_EQ(tied.w, 4.5);
    EXPECT_TRUE(std::isnan(tied.p)) << "every value tied: no variance";
    EXPECT_TRUE(std::isnan(MannWhitneyOfSorted(Sorted(kSleep1), Sorted(kSleep2), [] { return true; }).w));
}

TEST(SignedRank, AgreesWithRWilcoxTest) {
    const struct {
        const char* name;
        std::vector<double> d;
        double v;
        double p;
        bool exact;
        double zeros;
    } cases[] = {
        // wilcox.test(x, y, paired = TRUE) of the help page (x − y formed in ten-thousandths):
        // exact.
        {"help page", {0.952, -0.147, 1.022, 0.43, 0.62, 0.59, 0.49, -0.08, 0.01}, 40, 0.0390625, true, 0},
        // The sleep data paired, differences round(x − y, 4): a zero and ties, so the normal
        // approximation over the nine non-zero differences.
        {"sleep", {-1.2, -2.4, -1.3, -1.3, 0.0, -1.0, -1.8, -0.8, -4.6, -1.4}, 0, 0.009090698016, false, 1},
        // The panel's worked example, differences 1 − 2, 2 − 4, 3 − 5: ties.
        {"worked example", {-1, -2, -2}, 0, 0.1735681666, false, 0},
        // round(sin(1:60) * 10 + 1.5, 4): 60 differences, normal approximation without ties.
        {"over 50", Wave(60, std::sin, 10, 1.5), 1188, 0.04485231996, false, 0},
    };
    for (const auto& c : cases) {
        const SignedRankFigures r = SignedRankOfSorted(Sorted(c.d), {});
        EXPECT_EQ(r.v, c.v) << c.name;
        EXPECT_R(r.p, c.p) << c.name;
        EXPECT_EQ(r.exact, c.exact) << c.name;
        EXPECT_EQ(r.zeros, c.zeros) << c.name;
        EXPECT_EQ(r.nonzero, static_cast<double>(c.d.size()) - c.zeros) << c.name;
        // The differences the other way round: V' = n(n + 1)/2 − V, the same P.
        std::vector<double> negated = c.d;
        for (double& x : negated) x = -x;
        const SignedRankFigures flipped = SignedRankOfSorted(Sorted(negated), {});
        EXPECT_EQ(flipped.v, r.nonzero * (r.nonzero + 1) / 2 - c.v) << c.name;
        EXPECT_R(flipped.p, c.p) << c.name;
    }
}

TEST(SignedRank, OnlyZerosOrCancelledGiveNaN) {
    const std::vector<double> zeros = {0, 0, 0};
    const SignedRankFigures r = SignedRankOfSorted(zeros, {});
    EXPECT_EQ(r.nonzero, 0);
    EXPECT_EQ(r.zeros, 3);
    EXPECT_TRUE(std::isnan(r.p));
    EXPECT_TRUE(std::isnan(SignedRankOfSorted({}, {}).v));
    EXPECT_TRUE(std::isnan(SignedRankOfSorted(Sorted({-1, 2, 3}), [] { return true; }).v));
}

// kruskal.test(Ozone ~ Month, data = airquality), the help page's example: five months.
TEST(KruskalWallis, AgreesWithRKruskalTest) {
    const std::array<std::vector<double>, 5> ozone = {{
        {41, 36, 12, 18, 28, 23, 19, 8, 7, 16, 11, 14, 18, 14, 34, 6, 30, 11, 1, 11, 4, 32, 23, 45, 115, 37},
        {29, 71, 39, 23, 21, 37, 20, 12, 13},
        {135, 49, 32, 64, 40, 77, 97, 97, 85, 10, 27, 7, 48, 35, 61, 79, 63, 16, 80, 108, 20, 52, 82, 50, 64, 59},
        {39, 9, 16, 78, 35, 66, 122, 89, 110, 44, 28, 65, 22, 59, 23, 31, 44, 21, 9, 45, 168, 73, 76, 118, 84, 85},
        {96, 78, 73, 91, 47, 32, 20, 23, 21, 24, 44, 21, 28, 9, 13,
         46, 18, 13, 24, 16, 13, 23, 36, 7,  14, 30, 14, 18, 20},
    }};
    std::array<std::vector<double>, 5> sorted;
    std::array<std::span<const double>, 5> groups;
    for (std::size_t g = 0; g < 5; ++g) {
        sorted[g] = Sorted(ozone[g]);
        groups[g] = sorted[g];
    }
    const KruskalWallisFigures r = KruskalWallisOfSorted(groups, {});
    EXPECT_R(r.h, 29.26657631);
    EXPECT_EQ(r.df, 4);
    EXPECT_R(r.p, 6.900714119e-06);

    // The Hollander & Wolfe example of the same page: kruskal.test(list(x, y, z)).
    const std::vector<double> x = Sorted({2.9, 3.0, 2.5, 2.6, 3.2});
    const std::vector<double> y = Sorted({3.8, 2.7, 4.0, 2.4});
    const std::vector<double> z = Sorted({2.8, 3.4, 3.7, 2.2, 2.0});
    const std::array<std::span<const double>, 3> three = {x, y, z};
    const KruskalWallisFigures hw = KruskalWallisOfSorted(three, {});
    EXPECT_R(hw.h, 0.7714285714);
    EXPECT_R(hw.p, 0.6799647736);
}

TEST(KruskalWallis, EmptyGroupAllTiedOrCancelledGiveNaN) {
    const std::vector<double> a = {1, 2};
    const std::vector<double> fives = {5, 5};
    const std::vector<double> none;
    const std::array<std::span<const double>, 3> with_empty = {a, a, none};
    EXPECT_TRUE(std::isnan(KruskalWallisOfSorted(with_empty, {}).h));
    const std::array<std::span<const double>, 2> tied = {fives, fives};
    EXPECT_TRUE(std::isnan(KruskalWallisOfSorted(tied, {}).h));
    const std::array<std::span<const double>, 1> one = {a};
    EXPECT_TRUE(std::isnan(KruskalWallisOfSorted(one, {}).h));
    const std::array<std::span<const double>, 2> two = {a, fives};
    EXPECT_FALSE(std::isnan(KruskalWallisOfSorted(two, {}).h));
    EXPECT_TRUE(std::isnan(KruskalWallisOfSorted(two, [] { return true; }).h));
}

}  // namespace
}  // namespace vz
