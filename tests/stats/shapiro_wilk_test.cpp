/*
 * Checks the Shapiro–Wilk W and p against figures from R's shapiro.test. The inputs are unsorted
 * lists, sorted by a local helper before the sorted-input routine is called. Separate tests cover
 * data offset far from zero and the inputs that must give NaN: fewer than three or more than 5000
 * values, or no spread.
 */
#include "stats/shapiro_wilk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "agrees_with_r.h"

namespace vz {
namespace {

// Takes the vector by value so the caller's list stays unsorted. ShapiroWilkOfSorted is only given
// sorted data.
ShapiroWilkFigures ShapiroWilk(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return ShapiroWilkOfSorted(x);
}

// Each branch of the algorithm: three values (exact P), four and five (one scaled coefficient),
// 6 to 11 (the small-sample transformation), 12 and more, and the largest sample R tests.
TEST(ShapiroWilk, AgreesWithRShapiroTest) {
    std::vector<double> wave;  // round(sin(1:5000) * 100, 4)
    // Rounding to four decimals reproduces R's round(..., 4), so both sides test the very same
    // 5000 numbers.
    for (int i = 1; i <= 5000; ++i) wave.push_back(std::round(std::sin(i) * 100 * 10000) / 10000);
    const struct {
        const char* name;
        std::vector<double> x;
        double w;
        double p;
    } cases[] = {
        // shapiro.test(x)
        {"3", {1, 2, 4}, 0.9642857143, 0.636886845},
        {"3, equal spacing of two", {1, 2, 3}, 1, 1},
        {"4", {2.1, 3.5, 3.9, 8.2}, 0.8725327857, 0.3077236572},
        {"5", {1, 2, 3, 4, 10}, 0.8357883164, 0.1536125838},
        {"7, one outlier", {0, 0, 0, 0, 0, 0, 1}, 0.4529709881, 4.135612091e-06},
        {"8", {0.1, 0.3, 0.2, 0.7, 0.4, 0.1, 0.9, 0.5}, 0.9238640636, 0.4619944403},
        {"11", {148, 154, 158, 160, 161, 162, 166, 170, 182, 195, 236}, 0.7888146948, 0.006703814057},
        {"15, one outlier", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0.2841333965, 9.834312951e-08},
        {"sleep group 1", {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0}, 0.9258060289, 0.4079287964},
        {"5000", wave, 0.899446169, 2.650259052e-49},
    };
    for (const auto& c : cases) {
        const ShapiroWilkFigures r = ShapiroWilk(c.x);
        // Streaming the name labels which case failed, since all cases share one loop.
        EXPECT_R(r.w, c.w) << c.name;
        EXPECT_R(r.p, c.p) << c.name;
    }
}

TEST(ShapiroWilk, DataFarFromZeroKeepTheirDigits) {
    // shapiro.test(1000000 + c(0.1, 0.3, 0.2, 0.7, 0.4, 0.1, 0.9, 0.5)) gives the figures of the
    // same data near 0.
    const ShapiroWilkFigures r =
        ShapiroWilk({1000000.1, 1000000.3, 1000000.2, 1000000.7, 1000000.4, 1000000.1, 1000000.9, 1000000.5});
    // Adding a million must leave W and p within these margins of the data near zero. A
    // computation that cancelled away the small differences would miss them.
    EXPECT_NEAR(r.w, 0.9238640636, 1e-6);
    EXPECT_NEAR(r.p, 0.4619944403, 1e-5);
}

TEST(ShapiroWilk, OutsideThreeTo5000ValuesOrWithoutSpreadGivesNaN) {
    // Two values are below the minimum of three, and an empty list has no W at all.
    EXPECT_TRUE(std::isnan(ShapiroWilk({1, 2}).p));
    EXPECT_TRUE(std::isnan(ShapiroWilk({}).w));
    EXPECT_TRUE(std::isnan(ShapiroWilk({5, 5, 5, 5}).w)) << "shapiro.test: all 'x' values are identical";
    std::vector<double> many(5001);
    // Taking i % 97 gives the values spread, so only the count of 5001 can make p NaN.
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i % 97);
    EXPECT_TRUE(std::isnan(ShapiroWilk(many).p)) << "shapiro.test: sample size must be between 3 and 5000";
    // Dropping one value leaves exactly 5000, the largest size that still has a p.
    many.pop_back();
    EXPECT_FALSE(std::isnan(ShapiroWilk(many).p));
}

}  // namespace
}  // namespace vz
