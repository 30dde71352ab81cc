/*
 * Turns sorted values, integer pairs and count tables into the plot models of the reports.
 * BoxPlotOfValues sorts and hands over to BoxPlotOfSorted, which takes the quartiles, the Tukey
 * whiskers, and the mean and SD summed about the median, then thins the points with
 * EvenlySpacedOrderStatistics. ScatterOfPairs thins rows through the same EvenPosition rounding
 * but keeps the extreme rows. Each long loop polls the cancel check every kCancelStride steps,
 * starting at step 0, and answers nullopt when it fires; the histogram counts whole units of
 * 10^−decimals so that bin edges never meet a value.
 */
#include "report/report_plot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/fixed4.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

// The IQR multiple of Tukey's whiskers.
constexpr double kWhiskerReach = 1.5;

// Neumaier's compensated sum: the deviations about the median of a million values keep their
// last digits.
class CompensatedSum {
public:
    // Neumaier step: the compensation keeps the low digits lost from whichever operand is smaller;
    // with sum_ = 1e16 and v = 1, t rounds to 1e16 and the compensation gains (1e16 − 1e16) + 1 =
    // 1.
    void Add(double v) {
        const double t = sum_ + v;
        compensation_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    // The compensation is added back only once, when the value is read.
    double value() const { return sum_ + compensation_; }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

// Needs count ≥ 2, or the denominator is zero. Adding half the denominator rounds halves up; for n
// = 10 and count = 4 the positions are 0, (18 + 3) / 6 = 3, (36 + 3) / 6 = 6 and (54 + 3) / 6 = 9
// = n − 1.
std::size_t EvenPosition(std::size_t k, std::size_t n, std::size_t count) {
    // round(k (n − 1) / (count − 1)) in integers: no rounding error for any n a list can hold.
    const auto numerator = static_cast<unsigned long long>(k) * (n - 1);
    const auto denominator = static_cast<unsigned long long>(count - 1);
    return static_cast<std::size_t>((2 * numerator + denominator) / (2 * denominator));
}

// Needs sd > 0; BuildHistogramPlot checks this before calling.
double NormalDensity(double x, double mean, double sd) {
    constexpr double kInverseRootTwoPi = 0.398942280401432677939946059934;
    const double z = (x - mean) / sd;
    return kInverseRootTwoPi / sd * std::exp(-0.5 * z * z);
}

}  // namespace

// Hands back static tables, so the returned pointers outlive the call; every language other than
// English gets the Chinese texts.
const PlotLegendTexts& LegendTexts(ReportLanguage language) {
    static constexpr PlotLegendTexts kChinese = {
        .box = "中位数与四分位数",
        .points = "观察值",
        .mean_sd = "均数±标准差",
        .mean_ci = "均数及其95%CI",
        .no_difference = "差值为0",
        .pair = "每对数据",
        .fitted_line = "回归直线",
        .band = "均数的95%置信带",
        .frequency = "频数",
        .normal_curve = "正态曲线",
    };
    static constexpr PlotLegendTexts kEnglish = {
        .box = "Median and quartiles",
        .points = "Observations",
        .mean_sd = "Mean ± SD",
        .mean_ci = "Mean and its 95% CI",
        .no_difference = "No difference",
        .pair = "Each pair",
        .fitted_line = "Regression line",
        .band = "95% confidence band of the mean",
        .frequency = "Frequency",
        .normal_curve = "Normal curve",
    };
    return language == ReportLanguage::kEnglish ? kEnglish : kChinese;
}

std::vector<double> EvenlySpacedOrderStatistics(std::span<const double> sorted, std::size_t count) {
    // The order of these returns matters: an input no longer than count comes back whole, and
    // count 1 takes the middle element (index 2 of 4) so that EvenPosition never divides by zero.
    if (sorted.size() <= count) return {sorted.begin(), sorted.end()};
    if (count == 0) return {};
    if (count == 1) return {sorted[sorted.size() / 2]};
    std::vector<double> out;
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) out.push_back(sorted[EvenPosition(k, sorted.size(), count)]);
    return out;
}

// `sorted` must be ascending with no NaN, since the whisker searches are binary; an empty span
// keeps every figure at its NaN default with n = 0.
std::optional<BoxPlotFigures> BoxPlotOfSorted(std::span<const double> sorted, const CancelCheck& cancelled) {
    BoxPlotFigures out;
    out.n = sorted.size();
    if (sorted.empty()) return out;
    const Quartiles q = QuartilesOfSorted(sorted);
    out.q1 = q.q1;
    out.median = q.median;
    out.q3 = q.q3;
    out.minimum = sorted.front();
    out.maximum = sorted.back();
    const double reach = kWhiskerReach * (q.q3 - q.q1);
    // The first value ≥ Q1 − 1.5 IQR, and below, one past the last value ≤ Q3 + 1.5 IQR; their
    // distances from the ends count the outliers on each side.
    const auto lower = std::lower_bound(sorted.begin(), sorted.end(), q.q1 - reach);
    const auto upper = std::upper_bound(sorted.begin(), sorted.end(), q.q3 + reach);
    // The box lies within the values, so a value is always within reach of it on either side.
    out.lower_whisker = *lower;
    out.upper_whisker = *(upper - 1);
    out.below_whisker = static_cast<std::size_t>(lower - sorted.begin());
    out.above_whisker = static_cast<std::size_t>(sorted.end() - upper);

    // Summing x − median rather than x keeps the shared leading digits out of the sum, and the
    // mean is then the median plus the mean deviation.
    CompensatedSum deviations;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i % kCancelStride == 0 && IsCancelled(cancelled)) return std::nullopt;
        deviations.Add(sorted[i] - q.median);
    }
    const double n = static_cast<double>(sorted.size());
    const double shift = deviations.value() / n;  // mean − median
    out.mean = q.median + shift;
    // With one value the SD stays NaN, avoiding n − 1 = 0.
    if (sorted.size() >= 2) {
        CompensatedSum squares;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i % kCancelStride == 0 && IsCancelled(cancelled)) return std::nullopt;
            // (x − median) − shift equals x − mean without forming the mean itself, which keeps
            // the deviations small.
            const double d = (sorted[i] - q.median) - shift;
            squares.Add(d * d);
        }
        out.sd = std::sqrt(squares.value() / (n - 1));
    }
    // Thinning comes after the figures, so the quartiles, whiskers and outlier counts use every
    // value.
    out.points = EvenlySpacedOrderStatistics(sorted, kMaxPlotPoints);
    return out;
}

std::optional<BoxPlotFigures> BoxPlotOfValues(std::span<const double> values, const CancelCheck& cancelled) {
    const std::optional<std::vector<double>> sorted = SortedValues(values, cancelled);
    if (!sorted) return std::nullopt;
    return BoxPlotOfSorted(*sorted, cancelled);
}

std::optional<ScatterFigures> ScatterOfPairs(std::span<const std::int64_t> x, std::span<const std::int64_t> y,
                                             const CancelCheck& cancelled) {
    ScatterFigures out;
    // Mismatched or empty spans give empty figures with n = 0, not nullopt.
    if (x.size() != y.size() || x.empty()) return out;
    const std::size_t n = x.size();
    out.n = n;
    // All four start at row 0; the strict comparisons keep the first row among ties.
    std::array<std::size_t, 4> extremes{};  // rows of the smallest and largest x, then of y
    for (std::size_t i = 0; i < n; ++i) {
        if (i % kCancelStride == 0 && IsCancelled(cancelled)) return std::nullopt;
        if (x[i] < x[extremes[0]]) extremes[0] = i;
        if (x[i] > x[extremes[1]]) extremes[1] = i;
        if (y[i] < y[extremes[2]]) extremes[2] = i;
        if (y[i] > y[extremes[3]]) extremes[3] = i;
    }
    // The grid's raw integers are ten-thousandths, so a raw value of 25000 plots as 2.5.
    const auto value = [](std::int64_t v) { return Fixed4::FromRaw(v).ToDouble(); };
    out.x_min = value(x[extremes[0]]);
    out.x_max = value(x[extremes[1]]);
    out.y_min = value(y[extremes[2]]);
    out.y_max = value(y[extremes[3]]);

    std::vector<std::size_t> rows;
    if (n <= kMaxPlotPoints) {
        rows.resize(n);
        for (std::size_t i = 0; i < n; ++i) rows[i] = i;
    } else {
        // The extreme rows are added so the thinned cloud still spans the full range; sorting and
        // unique restore row order and drop repeats, giving at most kMaxPlotPoints + 4 rows.
        for (std::size_t k = 0; k < kMaxPlotPoints; ++k) rows.push_back(EvenPosition(k, n, kMaxPlotPoints));
        rows.insert(rows.end(), extremes.begin(), extremes.end());
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    out.points.reserve(rows.size());
    for (const std::size_t i : rows) out.points.push_back({value(x[i]), value(y[i])});
    return out;
}

ReportPlot GroupBoxPlot(std::string title, std::vector<std::string> names, std::vector<BoxPlotFigures> boxes,
                        ReportLanguage language) {
    ReportPlot plot;
    plot.language = language;
    for (const BoxPlotFigures& box : boxes) {
        // A single empty group leaves the plot kNone with only its language set; an empty `boxes`
        // still gives a box plot with no categories.
        if (box.n == 0) return plot;
    }
    const bool english = language == ReportLanguage::kEnglish;
    plot.kind = ReportPlot::Kind::kBoxPlot;
    plot.title = std::move(title);
    plot.x_axis_title = english ? "Group" : "组别";
    plot.y_axis_title = english ? "Value" : "测量值";
    plot.categories = std::move(names);
    plot.boxes = std::move(boxes);
    return plot;
}

ReportPlot RowPercentBars(ReportPlot::Kind kind, std::string title, std::string x_axis_title,
                          std::vector<std::string> row_names, const std::vector<std::string>& column_names,
                          const std::vector<std::vector<std::int64_t>>& counts, ReportLanguage language) {
    ReportPlot plot;
    plot.language = language;
    std::vector<std::int64_t> row_totals;
    std::int64_t n = 0;
    // Each row of `counts` must hold at least as many entries as `column_names`, since the loop
    // below indexes counts[i][j].
    for (const auto& row : counts) {
        std::int64_t total = 0;
        for (const std::int64_t c : row) total += c;
        row_totals.push_back(total);
        n += total;
    }
    if (n <= 0) return plot;
    plot.kind = kind;
    plot.title = std::move(title);
    plot.x_axis_title = std::move(x_axis_title);
    plot.y_axis_title = language == ReportLanguage::kEnglish ? "Percentage (%)" : "百分比（%）";
    plot.categories = std::move(row_names);
    for (std::size_t j = 0; j < column_names.size(); ++j) {
        BarSeries series;
        series.name = column_names[j];
        for (std::size_t i = 0; i < counts.size(); ++i) {
            series.counts.push_back(counts[i][j]);
            // A row whose total is 0 draws 0% bars instead of dividing by zero.
            series.percents.push_back(row_totals[i] > 0 ? 100.0 * static_cast<double>(counts[i][j]) /
                                                              static_cast<double>(row_totals[i])
                                                        : 0.0);
        }
        plot.series.push_back(std::move(series));
    }
    return plot;
}

ReportPlot BuildHistogramPlot(std::span<const double> values, double requested_mean, double requested_sd, int decimals,
                              ReportLanguage language) {
    ReportPlot plot;
    plot.language = language;
    std::vector<double> sorted;
    sorted.reserve(values.size());
    for (const double v : values) {
        // Non-finite values are dropped before sorting, so n counts only finite ones.
        if (std::isfinite(v)) sorted.push_back(v);
    }
    if (sorted.empty()) return plot;
    std::sort(sorted.begin(), sorted.end());
    plot.kind = ReportPlot::Kind::kHistogram;
    const bool english = language == ReportLanguage::kEnglish;
    plot.title = english ? "Frequency distribution of the simulated data" : "模拟数据的频数分布";
    plot.x_axis_title = english ? "Value" : "数值";
    plot.y_axis_title = english ? "Frequency" : "频数";

    // Values in whole units of 10^−decimals: the bins count units, so none falls between two.
    const double unit = std::pow(10.0, -std::clamp(decimals, 0, 15));
    const auto units = [unit](double v) { return static_cast<std::int64_t>(std::llround(v / unit)); };
    const std::int64_t low = units(sorted.front());
    const std::int64_t span = units(sorted.back()) - low + 1;  // unit positions from the least to the largest
    const std::size_t n = sorted.size();

    const double iqr = QuantileOfSorted(sorted, 0.75) - QuantileOfSorted(sorted, 0.25);
    std::int64_t width = 0;
    // Freedman–Diaconis is used only above kSturgesLimit values with a nonzero IQR, its width
    // rounded up to whole units.
    if (n > kSturgesLimit && iqr > 0) {
        plot.bin_rule = HistogramBinRule::kFreedmanDiaconis;
        width = static_cast<std::int64_t>(std::ceil(2 * iqr / std::cbrt(static_cast<double>(n)) / unit));
    } else {
        plot.bin_rule = HistogramBinRule::kSturges;
        const auto bins = static_cast<std::int64_t>(std::ceil(std::log2(static_cast<double>(n)) + 1));
        width = (span + bins - 1) / bins;
    }
    // A width of at least one unit avoids division by zero; a width that would give more than
    // kMaxHistogramBins bins is widened until it gives no more.
    width = std::max<std::int64_t>(width, 1);
    const auto max_bins = static_cast<std::int64_t>(kMaxHistogramBins);
    if ((span + width - 1) / width > max_bins) width = (span + max_bins - 1) / max_bins;
    const std::int64_t bins = (span + width - 1) / width;

    for (std::int64_t b = 0; b <= bins; ++b)
        plot.bin_edges.push_back((static_cast<double>(low + b * width) - 0.5) * unit);
    plot.bin_counts.assign(static_cast<std::size_t>(bins), 0);
    for (const double v : sorted) ++plot.bin_counts[static_cast<std::size_t>((units(v) - low) / width)];

    // The curve runs from the smaller of the first edge and mean − 4 SD to the larger of the last
    // edge and mean + 4 SD. It is scaled by n × bin width in value units so that its area matches
    // the total count.
    if (requested_sd > 0 && std::isfinite(requested_sd) && std::isfinite(requested_mean)) {
        const double from = std::min(plot.bin_edges.front(), requested_mean - 4 * requested_sd);
        const double to = std::max(plot.bin_edges.back(), requested_mean + 4 * requested_sd);
        const double scale = static_cast<double>(n) * static_cast<double>(width) * unit;
        for (std::size_t k = 0; k < kCurveSamples; ++k) {
            const double x = from + (to - from) * static_cast<double>(k) / static_cast<double>(kCurveSamples - 1);
            plot.curve.push_back({x, scale * NormalDensity(x, requested_mean, requested_sd)});
        }
    }
    return plot;
}

}  // namespace vz
