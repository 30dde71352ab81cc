// The plot model's figures: box plots (against R), the decimation of a million values, the scatter's
// points and the simulator's histogram.

#include "report/report_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace vz {
namespace {

TEST(BoxPlot, FiguresAgreeWithR) {
    // x <- c(2, 3, 3.5, 4, 4.5, 5, 5.5, 6, 7, 15, -9); q <- quantile(x, c(.25, .5, .75), type = 6)
    // r <- 1.5 * (q[3] - q[1]); min(x[x >= q[1] - r]); max(x[x <= q[3] + r]); mean(x); sd(x)
    const std::vector<double> sorted = {-9, 2, 3, 3.5, 4, 4.5, 5, 5.5, 6, 7, 15};
    const std::optional<BoxPlotFigures> box = BoxPlotOfSorted(sorted, {});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->n, 11u);
    EXPECT_DOUBLE_EQ(box->q1, 3);
    EXPECT_DOUBLE_EQ(box->median, 4.5);
    EXPECT_DOUBLE_EQ(box->q3, 6);
    EXPECT_DOUBLE_EQ(box->lower_whisker, 2);  // -9 lies below 3 − 4.5
    EXPECT_DOUBLE_EQ(box->upper_whisker, 7);  // 15 lies above 6 + 4.5
    EXPECT_EQ(box->below_whisker, 1u);
    EXPECT_EQ(box->above_whisker, 1u);
    EXPECT_DOUBLE_EQ(box->minimum, -9);
    EXPECT_DOUBLE_EQ(box->maximum, 15);
    EXPECT_NEAR(box->mean, 4.2272727272727, 1e-12);
    EXPECT_NEAR(box->sd, 5.57836730757, 1e-9);
    EXPECT_EQ(box->points, sorted);

    // A single value: box and whiskers on it, no SD.
    const std::optional<BoxPlotFigures> one = BoxPlotOfSorted(std::vector<double>{3}, {});
    EXPECT_DOUBLE_EQ(one->lower_whisker, 3);
    EXPECT_DOUBLE_EQ(one->upper_whisker, 3);
    EXPECT_TRUE(std::isnan(one->sd));
    EXPECT_EQ(BoxPlotOfSorted({}, {})->n, 0u);
}

TEST(BoxPlot, MillionValuesAreDecimatedButTheBoxComesFromAll) {
    // 0 .. 999999 shuffled, with two far outliers: the box, whiskers and mean from every value;
    // x <- c(0:999999, -5e6, 5e6); quantile(x, .25, type = 6) = 249998.75; mean(x) = 499998.500003
    std::vector<double> values(1'000'000);
    std::iota(values.begin(), values.end(), 0.0);
    values.push_back(-5e6);
    values.push_back(5e6);
    std::shuffle(values.begin(), values.end(), std::mt19937_64(7));
    const std::optional<BoxPlotFigures> box = BoxPlotOfValues(values, {});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->n, 1'000'002u);
    EXPECT_DOUBLE_EQ(box->q1, 249998.75);
    EXPECT_DOUBLE_EQ(box->lower_whisker, 0);
    EXPECT_DOUBLE_EQ(box->upper_whisker, 999999);
    EXPECT_EQ(box->below_whisker, 1u);
    EXPECT_EQ(box->above_whisker, 1u);
    EXPECT_NEAR(box->mean, 999999.0 * 1e6 / 2 / 1'000'002, 1e-6);
    ASSERT_EQ(box->points.size(), kMaxPlotPoints);
    EXPECT_DOUBLE_EQ(box->points.front(), -5e6);
    EXPECT_DOUBLE_EQ(box->points.back(), 5e6);
    // Point k of 2000 is the sorted value at position round(k · 1000001 / 1999) (from 0, −5e6 first).
    EXPECT_DOUBLE_EQ(box->points[1], 499);        // 500.25 → 500
    EXPECT_DOUBLE_EQ(box->points[1000], 500250);  // 500250.625 → 500251
    EXPECT_TRUE(std::is_sorted(box->points.begin(), box->points.end()));

    // Asked every few thousand values: a cancel that answers later still stops the work.
    int asked = 0;
    EXPECT_FALSE(BoxPlotOfValues(values, [&asked] { return ++asked > 100; }));
}

TEST(BoxPlot, ValuesWithManyEqualLeadingDigitsKeepTheirSpread) {
    // 1000000.1, 1000000.2, 1000000.3 repeated: SD of the three is 0.1 exactly.
    std::vector<double> values;
    for (int k = 0; k < 100'000; ++k) values.push_back(1000000.1 + 0.1 * (k % 3));
    const std::optional<BoxPlotFigures> box = BoxPlotOfValues(values, {});
    const double n = 100'000;
    // Σ(x − x̄)² = 0.02 · 33333 + ... : 33334 of 1000000.1, 33333 each of .2 and .3.
    const double mean = 1000000.2 - 0.1 / n;
    EXPECT_NEAR(box->mean, mean, 1e-9);
    EXPECT_NEAR(box->sd, std::sqrt((33334 * std::pow(0.1 - 0.1 / n, 2) + 33333 * std::pow(0.1 / n, 2) +
                                    33333 * std::pow(0.1 + 0.1 / n, 2)) / (n - 1)),
                1e-7);
}

TEST(EvenlySpacedOrderStatistics, KeepTheEndsAndSpreadEvenly) {
    const std::vector<double> sorted = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(EvenlySpacedOrderStatistics(sorted, 3), (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(EvenlySpacedOrderStatistics(sorted, 4), (std::vector<double>{0, 3, 7, 10}));  // 3.33, 6.67
    EXPECT_EQ(EvenlySpacedOrderStatistics(sorted, 20), sorted);
}

TEST(ScatterOfPairs, DecimatesRowsAndKeepsTheExtremes) {
    // 5000 pairs (x = row, y = row mod 7) with the extremes of x and y at rows off the even grid.
    std::vector<std::int64_t> x;
    std::vector<std::int64_t> y;
    for (std::int64_t k = 0; k < 5000; ++k) {
        x.push_back(k * 10000);
        y.push_back((k % 7) * 10000);
    }
    x[1234] = -50 * 10000;
    y[3333] = 99 * 10000;
    const std::optional<ScatterFigures> s = ScatterOfPairs(x, y, {});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->n, 5000u);
    EXPECT_DOUBLE_EQ(s->x_min, -50);
    EXPECT_DOUBLE_EQ(s->x_max, 4999);
    EXPECT_DOUBLE_EQ(s->y_max, 99);
    EXPECT_LE(s->points.size(), kMaxPlotPoints + 4);
    EXPECT_GE(s->points.size(), kMaxPlotPoints);
    const auto has = [&s](PlotPoint p) { return std::find(s->points.begin(), s->points.end(), p) != s->points.end(); };
    EXPECT_TRUE(has({-50, 1234 % 7}));
    EXPECT_TRUE(has({3333, 99}));
    EXPECT_TRUE(has({4999, 4999 % 7}));
    // Few pairs: every one, in row order.
    const std::optional<ScatterFigures> few = ScatterOfPairs(std::vector<std::int64_t>{20000, 10000},
                                                             std::vector<std::int64_t>{5000, 15000}, {});
    EXPECT_EQ(few->points, (std::vector<PlotPoint>{{2, 0.5}, {1, 1.5}}));
}

TEST(HistogramPlot, SturgesBinsOfFewValues) {
    // 1 .. 20: ⌈log2 20 + 1⌉ = 6 bins of ⌈20 / 6⌉ = 4 units, edges halfway between whole numbers.
    std::vector<double> values(20);
    std::iota(values.begin(), values.end(), 1.0);
    const ReportPlot plot = BuildHistogramPlot(values, 10, 5, 0);
    ASSERT_EQ(plot.kind, ReportPlot::Kind::kHistogram);
    EXPECT_EQ(plot.bin_rule, HistogramBinRule::kSturges);
    EXPECT_EQ(plot.bin_edges, (std::vector<double>{0.5, 4.5, 8.5, 12.5, 16.5, 20.5}));
    EXPECT_EQ(plot.bin_counts, (std::vector<std::int64_t>{4, 4, 4, 4, 4}));
    // The curve at the mean: n · width · φ(0) / σ = 20 · 4 · 0.3989422804 / 5.
    ASSERT_EQ(plot.curve.size(), kCurveSamples);
    EXPECT_DOUBLE_EQ(plot.curve.front().x, 10 - 4 * 5.0);
    EXPECT_DOUBLE_EQ(plot.curve.back().x, 10 + 4 * 5.0);
    const PlotPoint middle = plot.curve[kCurveSamples / 2];
    EXPECT_DOUBLE_EQ(middle.x, 10);
    EXPECT_NEAR(middle.y, 20 * 4 * 0.398942280401 / 5, 1e-9);
    EXPECT_EQ(BuildHistogramPlot({}, 10, 5, 0).kind, ReportPlot::Kind::kNone);
}

TEST(HistogramPlot, FreedmanDiaconisBinsOfManyValues) {
    // 0.1 .. 100.0 in steps of 0.1 (1000 values, one decimal): IQR (type 6) 50.05, width
    // 2 · 50.05 / 10 = 10.01 → 101 units of 0.1; 1000 units in ⌈1000 / 101⌉ = 10 bins.
    std::vector<double> values;
    for (int k = 1; k <= 1000; ++k) values.push_back(k / 10.0);
    const ReportPlot plot = BuildHistogramPlot(values, 50, 29, 1);
    EXPECT_EQ(plot.bin_rule, HistogramBinRule::kFreedmanDiaconis);
    ASSERT_EQ(plot.bin_counts.size(), 10u);
    EXPECT_NEAR(plot.bin_edges.front(), 0.05, 1e-12);
    EXPECT_NEAR(plot.bin_edges[1], 10.15, 1e-12);
    EXPECT_EQ(plot.bin_counts.front(), 101);
    EXPECT_EQ(plot.bin_counts.back(), 1000 - 9 * 101);
    EXPECT_EQ(std::accumulate(plot.bin_counts.begin(), plot.bin_counts.end(), std::int64_t{0}), 1000);
}

}  // namespace
}  // namespace vz
