/*
 * Checks the order-statistics helpers against R's type 6 quantiles and against std::sort.
 * Quartiles are worked out two ways, by QuartilesOfSorted on an already sorted copy and by
 * ComputeQuartiles on the unsorted values with an empty cancel callback. Both must give the same
 * figures. SortedValues must return the std::sort order of the finite values, and return nothing
 * once its callback asks to stop.
 */
#include "stats/order_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "agrees_with_r.h"

namespace vz {
namespace {

// Type 6 puts the p quantile at position p(n + 1) with linear interpolation: for {1, 2, 3, 4}, q1
// sits at 1.25, between 1 and 2, giving 1.25.
TEST(Quartiles, AgreeWithRQuantileType6) {
    // quantile(x, c(.25, .5, .75), type = 6)
    const struct {
        std::vector<double> x;
        Quartiles r;
    } cases[] = {
        {{5}, {5, 5, 5}},
        {{1, 3}, {1, 2, 3}},
        {{3, 1, 2}, {1, 2, 3}},
        {{1, 2, 3, 4}, {1.25, 2.5, 3.75}},
        {{7, 1, 4, 4, 9}, {2.5, 4, 8}},
        {{2, 2, 2, 5, 5, 8, 8, 8, 8, 10, 11}, {2, 8, 8}},
        {{-3.5, -0.25, 0, 1.75, 2, 2, 6.5, 9}, {-0.1875, 1.875, 5.375}},
        {{-1.6, -1.2, -0.2, -0.1, 0.0, 0.7, 0.8, 2.0, 3.4, 3.7}, {-0.45, 0.35, 2.35}},  // sleep, group 1
    };
    for (const auto& c : cases) {
        std::vector<double> sorted = c.x;
        std::sort(sorted.begin(), sorted.end());
        const Quartiles from_sorted = QuartilesOfSorted(sorted);
        const Quartiles selected = ComputeQuartiles(c.x, {});
        // The same R figures hold for both ways, so a fault in either one shows here.
        for (const Quartiles& q : {from_sorted, selected}) {
            EXPECT_R(q.q1, c.r.q1) << c.x.size() << " values";
            EXPECT_R(q.median, c.r.median) << c.x.size() << " values";
            EXPECT_R(q.q3, c.r.q3) << c.x.size() << " values";
        }
    }
}

TEST(Quartiles, SelectionAgreesWithSortingOnLargeSamples) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> draw(-50000, 50000);
    // Odd and even sizes cover each rounding of the quartile positions; with a draw of 100001
    // integers the values repeat, so ties land on the quartile positions.
    for (std::size_t n : {1001u, 1002u, 1003u, 1004u, 65537u}) {
        std::vector<double> x(n);
        for (double& v : x) v = draw(random) / 100.0;  // many ties
        std::vector<double> sorted = x;
        std::sort(sorted.begin(), sorted.end());
        const Quartiles a = QuartilesOfSorted(sorted);
        const Quartiles b = ComputeQuartiles(x, {});
        // Both ways must give the same doubles, since they should interpolate between the same
        // order statistics.
        EXPECT_EQ(a.q1, b.q1) << n;
        EXPECT_EQ(a.median, b.median) << n;
        EXPECT_EQ(a.q3, b.q3) << n;
    }
}

TEST(Quartiles, EmptyOrCancelledGivesNaN) {
    EXPECT_TRUE(std::isnan(QuartilesOfSorted({}).median));
    EXPECT_TRUE(std::isnan(ComputeQuartiles({}, {}).q1));
    const std::vector<double> x = {1, 2, 3};
    EXPECT_TRUE(std::isnan(ComputeQuartiles(x, [] { return true; }).median));
    // A probability outside [0, 1] gives NaN rather than a value.
    EXPECT_TRUE(std::isnan(QuantileOfSorted(x, 1.5)));
}

TEST(SortedValues, RadixSortAgreesWithComparisonSort) {
    std::mt19937_64 random(11);
    std::normal_distribution<double> normal(0, 1000);
    for (std::size_t n : {10u, 2047u, 2048u, 100000u}) {
        std::vector<double> x(n);
        for (double& v : x) v = std::round(normal(random) * 10000) / 10000;
        // A negative zero, a huge value and a tiny negative value are placed at the ends and
        // middle, where a sort that reads the bits of the doubles could misorder them.
        x[0] = -0.0;
        x[n / 2] = 1e300;
        x[n - 1] = -1e-300;
        std::vector<double> expected = x;
        std::sort(expected.begin(), expected.end());
        const auto sorted = SortedValues(x, {});
        ASSERT_TRUE(sorted);
        EXPECT_EQ(*sorted, expected) << n;
        // A negative zero must come back as +0, not keep its sign bit.
        EXPECT_TRUE(std::none_of(sorted->begin(), sorted->end(), [](double v) { return v == 0 && std::signbit(v); }))
            << "−0 reads as 0";
    }
}

TEST(SortedValues, LeavesOutValuesThatAreNotFiniteAndStopsWhenCancelled) {
    const std::vector<double> x = {3, NAN, -INFINITY, 1, INFINITY, 2};
    EXPECT_EQ(SortedValues(x, {}), (std::vector<double>{1, 2, 3}));
    std::vector<double> large(100000, 1.5);
    int asked = 0;
    // Returning false to the first three checks and true after shows that the sort keeps polling
    // the callback and then stops with no result.
    EXPECT_FALSE(SortedValues(large, [&] { return ++asked > 3; }));
    EXPECT_GT(asked, 3);
}

}  // namespace
}  // namespace vz
