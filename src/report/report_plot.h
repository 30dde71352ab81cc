#pragma once
// The plot of a method's report as a plain model: what is drawn, with every figure already
// computed, so the view only draws it. Its texts (title, axis titles, the legend's entries) are in
// the report's language. The figures that cost time with
// large data (the box-plot figures of a million values, the scatter of a million pairs) are computed
// by the functions below with a cancel check, on the worker thread that computes the exact
// statistics; everything else is O(1) or O(groups).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "report/report_language.h"
#include "stats/exact_figures.h"

namespace vz {

// The points drawn per group (box plots, the paired differences) and per scatter at most.
inline constexpr std::size_t kMaxPlotPoints = 2000;
// Up to this many pairs the paired plot draws each pair's line from the first to the second value.
inline constexpr std::size_t kBeforeAfterLimit = 30;
// The x values at which the fitted line and its confidence band are sampled.
inline constexpr std::size_t kBandSamples = 50;
// The points of the normal curve over a histogram.
inline constexpr std::size_t kCurveSamples = 101;

struct PlotPoint {
    double x = kNotComputable;
    double y = kNotComputable;
    bool operator==(const PlotPoint&) const = default;
};

// A box plot of one group, the box from all values: the quartiles (type 6, as the tables give
// them), the whiskers at the most extreme values within 1.5 IQR of the box (Tukey's rule), the
// mean and SD, and the values to draw as points.
struct BoxPlotFigures {
    std::size_t n = 0;
    double q1 = kNotComputable;
    double median = kNotComputable;
    double q3 = kNotComputable;
    double lower_whisker = kNotComputable;  // the smallest value ≥ Q1 − 1.5 IQR
    double upper_whisker = kNotComputable;  // the largest value ≤ Q3 + 1.5 IQR
    double minimum = kNotComputable;
    double maximum = kNotComputable;
    double mean = kNotComputable;
    double sd = kNotComputable;     // NaN below two values
    std::size_t below_whisker = 0;  // values beyond the whiskers (outliers), counted over all values
    std::size_t above_whisker = 0;
    // Every value in ascending order, or kMaxPlotPoints evenly spaced order statistics (the smallest
    // and the largest among them) when there are more.
    std::vector<double> points;
};

// The figures from values in ascending order (SortedValues). The mean and SD are summed about the
// median, so values with many equal leading digits keep their spread. O(n) with the cancel check
// asked every kCancelStride values; nullopt when it cancelled. An empty sample gives n = 0 and NaN.
std::optional<BoxPlotFigures> BoxPlotOfSorted(std::span<const double> sorted, const CancelCheck& cancelled);
// The same from unsorted values (sorted first; NaN and infinities left out).
std::optional<BoxPlotFigures> BoxPlotOfValues(std::span<const double> values, const CancelCheck& cancelled);

// `count` order statistics of sorted values at evenly spaced positions round(k (n − 1) / (count − 1)),
// k = 0 .. count − 1, so the smallest and the largest value are among them; every value when there
// are no more than `count`.
std::vector<double> EvenlySpacedOrderStatistics(std::span<const double> sorted, std::size_t count);

// The points of a scatter plot: every pair, or kMaxPlotPoints pairs at evenly spaced rows with the
// rows of the smallest and largest x and y added (at most four more), in row order; and the range
// of x and y over all pairs. Values in ten-thousandths, as the grid keeps them (CompletePairs).
struct ScatterFigures {
    std::size_t n = 0;
    std::vector<PlotPoint> points;
    double x_min = kNotComputable;
    double x_max = kNotComputable;
    double y_min = kNotComputable;
    double y_max = kNotComputable;
};
// Nullopt when cancelled; spans of different lengths give the empty figures.
std::optional<ScatterFigures> ScatterOfPairs(std::span<const std::int64_t> x, std::span<const std::int64_t> y,
                                             const CancelCheck& cancelled);

// The fitted line at x with the 95% confidence band of the mean of Y there.
struct BandPoint {
    double x = kNotComputable;
    double fit = kNotComputable;
    double low = kNotComputable;
    double high = kNotComputable;
    bool operator==(const BandPoint&) const = default;
};

// One series of bars: a column category (grouped bars: one bar per row category) or a grade
// (stacked bars: one segment per group), with each bar's count and its percentage of its row.
struct BarSeries {
    std::string name;
    std::vector<std::int64_t> counts;
    std::vector<double> percents;
    bool operator==(const BarSeries&) const = default;
};

// How the histogram's bin width was chosen.
enum class HistogramBinRule {
    kSturges,           // ⌈log2 n⌉ + 1 bins over the range (up to kSturgesLimit values)
    kFreedmanDiaconis,  // width 2 IQR / ∛n (more values: finer bins, robust to outliers)
};
inline constexpr std::size_t kSturgesLimit = 200;
inline constexpr std::size_t kMaxHistogramBins = 200;

// The entries of a plot's legend, in the report's language.
struct PlotLegendTexts {
    const char* box;            // "中位数与四分位数"
    const char* points;         // "观察值"
    const char* mean_sd;        // "均数±标准差"
    const char* mean_ci;        // "均数及其95%CI"
    const char* no_difference;  // "差值为0"
    const char* pair;           // "每对数据"
    const char* fitted_line;    // "回归直线"
    const char* band;           // "均数的95%置信带"
    const char* frequency;      // "频数"
    const char* normal_curve;   // "正态曲线"
};
const PlotLegendTexts& LegendTexts(ReportLanguage language);

struct ReportPlot {
    enum class Kind {
        kNone,                // nothing to draw (no data)
        kBoxPlot,             // `boxes`, one per category
        kPairedDifferences,   // `boxes[0]` of the differences, with `mean` and its 95% CI
        kBeforeAfter,         // `pair_lines`: each pair's first and second value
        kScatter,             // `points`, with `band`: the fitted line and its 95% confidence band
        kPercentBars,         // grouped bars: `series` per column category, one bar per category
        kStackedPercentBars,  // one stacked bar per category, `series` per grade
        kHistogram,           // `bin_edges`, `bin_counts` and the normal `curve`
    };
    Kind kind = Kind::kNone;
    ReportLanguage language = ReportLanguage::kChinese;  // of its texts and its legend's
    std::string title;
    std::string x_axis_title;
    std::string y_axis_title;

    std::vector<std::string> categories;  // along the x axis: the groups, or the two members of a pair
    std::vector<BoxPlotFigures> boxes;
    double mean = kNotComputable;  // kPairedDifferences: the mean difference and its 95% CI
    ConfidenceInterval mean_ci;
    std::vector<std::array<double, 2>> pair_lines;
    std::vector<PlotPoint> points;
    std::vector<BandPoint> band;
    std::vector<BarSeries> series;
    std::vector<double> bin_edges;  // one more than the bins, ascending
    std::vector<std::int64_t> bin_counts;
    HistogramBinRule bin_rule = HistogramBinRule::kSturges;
    std::vector<PlotPoint> curve;  // density × n × bin width: on the scale of the counts
};

// Box plots of groups side by side, the axes titled "组别" and "测量值" ("Group", "Value"); kNone
// when a group has no value.
ReportPlot GroupBoxPlot(std::string title, std::vector<std::string> names, std::vector<BoxPlotFigures> boxes,
                        ReportLanguage language);

// Bars of the rows' percentages: kPercentBars (grouped: a series per column, a bar per row) or
// kStackedPercentBars (a stacked bar per row, a segment per column); the y axis "百分比（%）"
// ("Percentage (%)"). kNone when no row has a case.
ReportPlot RowPercentBars(ReportPlot::Kind kind, std::string title, std::string x_axis_title,
                          std::vector<std::string> row_names, const std::vector<std::string>& column_names,
                          const std::vector<std::vector<std::int64_t>>& counts, ReportLanguage language);

// The simulator's histogram: the generated values (with `decimals` decimals each) in bins whose
// width is a whole number of units 10^−decimals and whose edges lie halfway between two units, so
// no value sits on an edge, under the normal density of the requested mean and SD scaled to the
// counts. kNone for no value.
ReportPlot BuildHistogramPlot(std::span<const double> values, double requested_mean, double requested_sd, int decimals,
                              ReportLanguage language = ReportLanguage::kChinese);

}  // namespace vz
