/*
 * Builds a Qt Charts chart for each kind of report plot and paints it into a 300 dpi image, an SVG
 * document or the clipboard. NewReportChart sets the shared look and hands the plot to one Draw
 * function by its kind; each Draw function gathers the values it will show into a Range, makes the
 * axes from it, adds them to the chart and then attaches every series to both axes. PaintChart
 * lays a fresh chart out in a scene of its own at kPlotPictureSize and renders it scaled onto any
 * painter, which the image, SVG and clipboard paths all share. Fills, markers and pen styles use
 * greys and hatchings rather than colour.
 */
#include "app/report_chart.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QBuffer>
#include <QChart>
#include <QClipboard>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMimeData>
#include <QPainter>
#include <QPercentBarSeries>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vz {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Fills of the bars by series: a grey level and a hatching each, so that neighbours differ in
// print without colour.
struct BarFill {
    Qt::BrushStyle style;
    int grey;
};
constexpr BarFill kBarFills[] = {
    {Qt::SolidPattern, 80}, {Qt::SolidPattern, 255}, {Qt::BDiagPattern, 0},  {Qt::SolidPattern, 170},
    {Qt::CrossPattern, 0},  {Qt::FDiagPattern, 0},   {Qt::Dense4Pattern, 0}, {Qt::DiagCrossPattern, 0},
    {Qt::HorPattern, 0},    {Qt::VerPattern, 0},
};

QBrush BarBrush(std::size_t index) {
    // The index wraps around the ten fills, so a tenth series (index 10) falls back to the fill of
    // the first.
    const BarFill& fill = kBarFills[index % std::size(kBarFills)];
    return QBrush(QColor(fill.grey, fill.grey, fill.grey), fill.style);
}

QPen Pen(qreal width, Qt::PenStyle style = Qt::SolidLine, const QColor& colour = Qt::black) {
    QPen pen(colour, width, style);
    // A cosmetic pen keeps its width whatever the painter's transformation, including the scaling
    // PaintChart applies.
    pen.setCosmetic(true);
    return pen;
}

// The running range of the values drawn along an axis.
class Range {
public:
    void Add(double v) {
        // NaN and infinite values are skipped, so a missing mean or bound never stretches an axis.
        if (!std::isfinite(v)) return;
        low_ = std::min(low_, v);
        high_ = std::max(high_, v);
    }
    // Low starts at +infinity and high at -infinity, so the range stays empty until the first
    // finite Add.
    bool empty() const { return low_ > high_; }
    // The range with a margin of 5% of its width on either side (one unit around a single value).
    std::pair<double, double> Padded() const {
        if (empty()) return {0, 1};
        // Values 10 and 30 give a margin of 1 and the range 9 to 31; a single value 200 gives
        // max(1, 10) = 10 and 190 to 210; a single 0 gives -1 to 1. The padded width is never
        // zero.
        const double margin = high_ > low_ ? 0.05 * (high_ - low_) : std::max(1.0, std::fabs(low_) * 0.05);
        return {low_ - margin, high_ + margin};
    }
    double low() const { return low_; }
    double high() const { return high_; }

private:
    double low_ = std::numeric_limits<double>::infinity();
    double high_ = -std::numeric_limits<double>::infinity();
};

// A step of 1, 2, 2.5 or 5 times a power of ten that divides the range into at most kMaxIntervals
// parts: few enough labels that they fit the small chart of the pane.
constexpr int kMaxIntervals = 4;
double NiceStep(double span) {
    // A span of 22 gives raw 5.5 and power 1; 1, 2, 2.5 and 5 fall short, so the step is 10, which
    // yields three intervals.
    const double raw = span / kMaxIntervals;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10 * power;
}

// A value axis over the range with ticks at round values.
void SetNiceRange(QValueAxis* axis, double low, double high) {
    const double step = NiceStep(high - low);
    // Both ends are rounded outward to multiples of the step: 9 to 31 with a step of 10 becomes 0
    // to 40, with ticks at 0, 10, 20, 30 and 40.
    const double from = std::floor(low / step) * step;
    const double to = std::ceil(high / step) * step;
    axis->setRange(from, to);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(from);
    axis->setTickInterval(step);
}

QValueAxis* NewValueAxis(const std::string& title, const Range& range) {
    auto* axis = new QValueAxis;
    axis->setTitleText(Text(title));
    // Padding comes first, so the outward rounding works on the padded range and an empty range
    // still yields 0 to 1.
    const auto [low, high] = range.Padded();
    SetNiceRange(axis, low, high);
    axis->setGridLineColor(QColor(220, 220, 220));
    // Four significant digits keep the tick labels short on the small chart.
    axis->setLabelFormat(QStringLiteral("%.4g"));
    return axis;
}

QBarCategoryAxis* NewCategoryAxis(const ReportPlot& plot) {
    auto* axis = new QBarCategoryAxis;
    axis->setTitleText(Text(plot.x_axis_title));
    for (const std::string& c : plot.categories) axis->append(Text(c));
    axis->setGridLineVisible(false);
    return axis;
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
    // Hiding the markers removes the series from the legend; used for the error bars and for all
    // pair lines after the first.
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

QScatterSeries* NewPoints(const QString& name, QScatterSeries::MarkerShape shape, qreal size, bool filled) {
    auto* points = new QScatterSeries;
    points->setName(name);
    points->setMarkerShape(shape);
    points->setMarkerSize(size);
    points->setPen(Pen(1, Qt::SolidLine, QColor(60, 60, 60)));
    points->setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    return points;
}

// A vertical bar from low to high with short caps at x: an SD or a confidence interval.
QLineSeries* NewErrorBar(double x, double low, double high, double cap) {
    auto* bar = new QLineSeries;
    bar->setPen(Pen(1.5));
    // One polyline per bar: along the lower cap, back to the middle, up the bar, then along the
    // upper cap.
    bar->append({{x - cap, low}, {x + cap, low}, {x, low}, {x, high}, {x - cap, high}, {x + cap, high}});
    return bar;
}

// The points of a group spread sideways around its category so that equal values stay visible:
// a fixed pseudo-random offset per point (the same picture for the same data).
double Jitter(std::size_t k) {
    const double golden = 0.6180339887498949;
    // Multiples of the golden ratio's fraction spread evenly over [0, 1); the offset spans ±0.12
    // of a category. Point 0 sits at -0.12, point 1 at about +0.028.
    const double u = std::fmod(static_cast<double>(k) * golden, 1.0);
    return (u - 0.5) * 0.24;
}

QString Legend(const char* text) { return QString::fromUtf8(text); }

void DrawBoxes(QChart* chart, const ReportPlot& plot) {
    const PlotLegendTexts& legend = LegendTexts(plot.language);
    QBarCategoryAxis* x = NewCategoryAxis(plot);
    Range range;
    auto* boxes = new QBoxPlotSeries;
    boxes->setName(Legend(legend.box));
    boxes->setBoxWidth(0.45);
    boxes->setBrush(QBrush(QColor(235, 235, 235)));
    boxes->setPen(Pen(1.5));
    auto* points = NewPoints(Legend(legend.points), QScatterSeries::MarkerShapeCircle, 5, false);
    auto* means = NewPoints(Legend(plot.kind == ReportPlot::Kind::kPairedDifferences ? legend.mean_ci : legend.mean_sd),
                            QScatterSeries::MarkerShapeRectangle, 8, true);
    std::vector<QLineSeries*> bars;
    for (std::size_t i = 0; i < plot.boxes.size(); ++i) {
        const BoxPlotFigures& b = plot.boxes[i];
        const QString label = i < plot.categories.size() ? Text(plot.categories[i]) : QString::number(i + 1);
        // A group with no values still gets an empty box so its category keeps its place along the
        // axis.
        if (b.n == 0) {
            boxes->append(new QBoxSet(label));
            continue;
        }
        boxes->append(new QBoxSet(b.lower_whisker, b.q1, b.median, b.q3, b.upper_whisker, label));
        // The category axis puts category i at x = i, so points, means and bars share coordinates
        // with the boxes.
        const double centre = static_cast<double>(i);
        for (std::size_t k = 0; k < b.points.size(); ++k) {
            points->append(centre + Jitter(k), b.points[k]);
            range.Add(b.points[k]);
        }
        range.Add(b.lower_whisker);
        range.Add(b.upper_whisker);
        // The mean beside the box, with its SD (or, for the differences, its 95% CI).
        const double beside = centre + 0.34;
        double low = b.mean - b.sd;
        double high = b.mean + b.sd;
        double mean = b.mean;
        // For the differences, the mean and its CI come from the whole plot rather than from the
        // box; the box's own mean stands in only when the plot's mean is not finite.
        if (plot.kind == ReportPlot::Kind::kPairedDifferences) {
            mean = std::isfinite(plot.mean) ? plot.mean : b.mean;
            low = plot.mean_ci.low;
            high = plot.mean_ci.high;
        }
        if (std::isfinite(mean)) {
            means->append(beside, mean);
            range.Add(mean);
        }
        if (std::isfinite(low) && std::isfinite(high)) {
            bars.push_back(NewErrorBar(beside, low, high, 0.04));
            range.Add(low);
            range.Add(high);
        }
    }
    // The y axis is made only after every point, whisker, mean and bar end has been added to the
    // range.
    QValueAxis* y = NewValueAxis(plot.y_axis_title, range);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, boxes, x, y);
    // Drawn from the series, the box's legend entry cuts its label short.
    for (QLegendMarker* marker : chart->legend()->markers(boxes)) marker->setShape(QLegend::MarkerShapeRectangle);
    Attach(chart, points, x, y);
    Attach(chart, means, x, y);
    for (QLineSeries* bar : bars) {
        Attach(chart, bar, x, y);
        HideFromLegend(chart, bar);
    }
    if (plot.kind == ReportPlot::Kind::kPairedDifferences) {
        // The line of no difference.
        auto* zero = new QLineSeries;
        zero->setName(Legend(legend.no_difference));
        zero->setPen(Pen(1, Qt::DashLine));
        // From -0.5 to n - 0.5: the full width of a category axis with n categories.
        zero->append({{-0.5, 0.0}, {static_cast<double>(plot.boxes.size()) - 0.5, 0.0}});
        Attach(chart, zero, x, y);
    }
}

void DrawBeforeAfter(QChart* chart, const ReportPlot& plot) {
    QBarCategoryAxis* x = NewCategoryAxis(plot);
    Range range;
    // Each pair's first value sits at x 0 and its second at x 1, the first and second categories.
    for (const auto& pair : plot.pair_lines) {
        range.Add(pair[0]);
        range.Add(pair[1]);
    }
    QValueAxis* y = NewValueAxis(plot.y_axis_title, range);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (std::size_t k = 0; k < plot.pair_lines.size(); ++k) {
        auto* line = new QLineSeries;
        // Every pair is its own series with the same name; only the first keeps a legend entry.
        line->setName(Legend(LegendTexts(plot.language).pair));
        line->setPen(Pen(1));
        line->setPointsVisible(true);
        line->setMarkerSize(5);
        line->append({{0.0, plot.pair_lines[k][0]}, {1.0, plot.pair_lines[k][1]}});
        Attach(chart, line, x, y);
        if (k > 0) HideFromLegend(chart, line);
    }
}

void DrawScatter(QChart* chart, const ReportPlot& plot) {
    Range xs;
    Range ys;
    const PlotLegendTexts& legend = LegendTexts(plot.language);
    auto* points = NewPoints(Legend(legend.points), QScatterSeries::MarkerShapeCircle, 6, false);
    for (const PlotPoint& p : plot.points) {
        // Points with a non-finite coordinate are neither drawn nor counted toward the axes.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        points->append(p.x, p.y);
        xs.Add(p.x);
        ys.Add(p.y);
    }
    auto* fit = new QLineSeries;
    fit->setName(Legend(legend.fitted_line));
    fit->setPen(Pen(2));
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    // A band point with a finite x widens the x range even when its fit or bounds are missing;
    // those parts simply skip that x.
    for (const BandPoint& b : plot.band) {
        if (!std::isfinite(b.x)) continue;
        if (std::isfinite(b.fit)) fit->append(b.x, b.fit);
        if (std::isfinite(b.low) && std::isfinite(b.high)) {
            upper->append(b.x, b.high);
            lower->append(b.x, b.low);
            ys.Add(b.low);
            ys.Add(b.high);
        }
        xs.Add(b.x);
    }
    QValueAxis* x = NewValueAxis(plot.x_axis_title, xs);
    QValueAxis* y = NewValueAxis(plot.y_axis_title, ys);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // An area needs at least two points along its upper line; otherwise the unused lines belong to
    // nothing and are deleted here.
    if (upper->count() > 1) {
        auto* band = new QAreaSeries(upper, lower);
        upper->setParent(band);  // the area does not own its lines
        lower->setParent(band);
        band->setName(Legend(legend.band));
        band->setBrush(QBrush(QColor(215, 215, 215)));
        band->setPen(Pen(1, Qt::DashLine));
        Attach(chart, band, x, y);
        for (QLegendMarker* marker : chart->legend()->markers(band)) {
            marker->setShape(QLegend::MarkerShapeRectangle);
            marker->setBrush(band->brush());
        }
    } else {
        delete upper;
        delete lower;
    }
    Attach(chart, points, x, y);
    // A fitted line of fewer than two points is not drawn and, owned by nothing, is deleted.
    if (fit->count() > 1)
        Attach(chart, fit, x, y);
    else
        delete fit;
}

void DrawBars(QChart* chart, const ReportPlot& plot) {
    const bool stacked = plot.kind == ReportPlot::Kind::kStackedPercentBars;
    QAbstractBarSeries* bars = stacked ? static_cast<QAbstractBarSeries*>(new QPercentBarSeries)
                                       : static_cast<QAbstractBarSeries*>(new QBarSeries);
    Range range;
    // Zero is always in the range, so unstacked bars rise from the axis's bottom.
    range.Add(0);
    for (std::size_t s = 0; s < plot.series.size(); ++s) {
        const BarSeries& series = plot.series[s];
        auto* set = new QBarSet(Text(series.name));
        set->setBrush(BarBrush(s));
        set->setPen(Pen(1));
        if (stacked) {
            // Stacked bars take raw counts; QPercentBarSeries scales each category to 100% itself.
            for (const std::int64_t c : series.counts) set->append(static_cast<double>(c));
        } else {
            for (const double p : series.percents) {
                // A non-finite percent is drawn as an empty bar, but Range.Add ignores it, so it
                // does not shape the axis.
                set->append(std::isfinite(p) ? p : 0.0);
                range.Add(p);
            }
        }
        bars->append(set);
    }
    bars->setBarWidth(stacked ? 0.5 : 0.7);
    QBarCategoryAxis* x = NewCategoryAxis(plot);
    auto* y = new QValueAxis;
    y->setTitleText(Text(plot.y_axis_title));
    // A highest percent of 42 gives 44.1, a step of 20 and an axis from 0 to 60; the clamp keeps
    // the top between 1 and 100.
    SetNiceRange(y, 0, stacked ? 100.0 : std::clamp(range.high() * 1.05, 1.0, 100.0));
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setGridLineColor(QColor(220, 220, 220));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, bars, x, y);
    // The legend shows each series' fill, hatching included.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeRectangle);
    const QList<QLegendMarker*> markers = chart->legend()->markers(bars);
    // The k-th marker gets the k-th set's brush, following the order the sets were appended.
    for (qsizetype k = 0; k < markers.size(); ++k) markers[k]->setBrush(BarBrush(static_cast<std::size_t>(k)));
}

void DrawHistogram(QChart* chart, const ReportPlot& plot) {
    Range xs;
    Range ys;
    ys.Add(0);
    // The bars as one outline: up the left edge of each bin, across its top, down its right edge.
    auto* outline = new QLineSeries;
    // The loop stops at the shorter of the counts and the edges less one, so a count without a
    // right edge is dropped.
    for (std::size_t b = 0; b < plot.bin_counts.size() && b + 1 < plot.bin_edges.size(); ++b) {
        const double left = plot.bin_edges[b];
        const double right = plot.bin_edges[b + 1];
        const auto count = static_cast<double>(plot.bin_counts[b]);
        // The outline falls back to zero at each bin's right edge, so neighbouring bins share
        // their edge line.
        outline->append({{left, 0.0}, {left, count}, {right, count}, {right, 0.0}});
        xs.Add(left);
        xs.Add(right);
        ys.Add(count);
    }
    auto* curve = new QLineSeries;
    const PlotLegendTexts& legend = LegendTexts(plot.language);
    curve->setName(Legend(legend.normal_curve));
    curve->setPen(Pen(2, Qt::SolidLine));
    for (const PlotPoint& p : plot.curve) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        curve->append(p.x, p.y);
        xs.Add(p.x);
        ys.Add(p.y);
    }
    // The baseline as a lower line: an area without one loses its legend entry.
    auto* baseline = new QLineSeries;
    // The baseline spans every x drawn, the curve's included; with no data it stays empty.
    if (!xs.empty()) baseline->append({{xs.low(), 0.0}, {xs.high(), 0.0}});
    auto* bars = new QAreaSeries(outline, baseline);
    outline->setParent(bars);  // the area does not own its lines
    baseline->setParent(bars);
    bars->setName(Legend(legend.frequency));
    bars->setBrush(QBrush(QColor(200, 200, 200)));
    bars->setPen(Pen(1));
    QValueAxis* x = NewValueAxis(plot.x_axis_title, xs);
    auto* y = new QValueAxis;
    y->setTitleText(Text(plot.y_axis_title));
    // The count axis runs from zero to 5% above the tallest bin or curve point.
    SetNiceRange(y, 0, ys.high() * 1.05);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setGridLineColor(QColor(220, 220, 220));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, bars, x, y);
    // Drawn from the series, an area's legend entry loses its fill and its label.
    for (QLegendMarker* marker : chart->legend()->markers(bars)) marker->setShape(QLegend::MarkerShapeRectangle);
    if (curve->count() > 1)
        Attach(chart, curve, x, y);
    else
        delete curve;
}

// Lays the chart out at `size` in a scene of its own and paints it onto `painter` scaled to
// `target`.
void PaintChart(const ReportPlot& plot, QPainter* painter, const QRectF& target) {
    // The scene is local, so the chart built for this painting is destroyed with it when the
    // function returns.
    QGraphicsScene scene;
    QChart* chart = NewReportChart(plot).release();
    scene.addItem(chart);  // the scene owns it from here
    chart->resize(kPlotPictureSize);
    // The legend lays its entries out on a posted request: without it they keep the widths of the
    // chart's first, smaller size and are cut short.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (chart->layout()) chart->layout()->activate();
    // A fixed scene rectangle makes render map exactly the picture area onto the target, whatever
    // the chart's own bounds.
    scene.setSceneRect(QRectF(QPointF(0, 0), kPlotPictureSize));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // The target may be larger than the scene: for the image, 640 by 400 is scaled to 2000 by
    // 1250.
    scene.render(painter, target, scene.sceneRect());
}

}  // namespace

std::unique_ptr<QChart> NewReportChart(const ReportPlot& plot, const QString& empty_title) {
    auto chart = std::make_unique<QChart>();
    // The light theme, no animation and square corners give the same look on screen and in
    // pictures.
    chart->setTheme(QChart::ChartThemeLight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    QFont title_font = QApplication::font();
    title_font.setBold(true);
    chart->setTitleFont(title_font);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setFont(QApplication::font());

    // Each kind goes to one Draw function; kNone returns early with no axes or series, titled by
    // empty_title and with its legend hidden.
    switch (plot.kind) {
        case ReportPlot::Kind::kNone:
            chart->setTitle(empty_title);
            chart->legend()->hide();
            return chart;
        case ReportPlot::Kind::kBoxPlot:
        case ReportPlot::Kind::kPairedDifferences:
            DrawBoxes(chart.get(), plot);
            break;
        case ReportPlot::Kind::kBeforeAfter:
            DrawBeforeAfter(chart.get(), plot);
            break;
        case ReportPlot::Kind::kScatter:
            DrawScatter(chart.get(), plot);
            break;
        case ReportPlot::Kind::kPercentBars:
        case ReportPlot::Kind::kStackedPercentBars:
            DrawBars(chart.get(), plot);
            break;
        case ReportPlot::Kind::kHistogram:
            DrawHistogram(chart.get(), plot);
            break;
    }
    chart->setTitle(Text(plot.title));
    // The axes exist only after drawing, so their fonts, pens and black labels are set here for
    // every kind.
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(QApplication::font());
        axis->setTitleFont(QApplication::font());
        axis->setLinePen(Pen(1));
        axis->setLabelsColor(Qt::black);
        axis->setTitleBrush(QBrush(Qt::black));
    }
    return chart;
}

QImage ReportPlotImage(const ReportPlot& plot) {
    // 300 / 96 = 3.125, so the 640 by 400 picture becomes 2000 by 1250 pixels.
    const double scale = kPictureDpi / 96.0;
    QImage image(QSize(qRound(kPlotPictureSize.width() * scale), qRound(kPlotPictureSize.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintChart(plot, &painter, QRectF(image.rect()));
    }
    // Recorded after painting: fonts are laid out at 96 dpi and scaled with the picture.
    const int dots_per_meter = qRound(kPictureDpi / 0.0254);
    image.setDotsPerMeterX(dots_per_meter);
    image.setDotsPerMeterY(dots_per_meter);
    return image;
}

bool WriteReportPlotSvg(const ReportPlot& plot, QIODevice* device, const QString& title) {
    QSvgGenerator svg;
    svg.setOutputDevice(device);
    svg.setSize(kPlotPictureSize);
    svg.setViewBox(QRect(QPoint(0, 0), kPlotPictureSize));
    svg.setResolution(96);
    svg.setTitle(title);
    QPainter painter;
    // When the painter cannot begin on the device, nothing is drawn and false is returned.
    if (!painter.begin(&svg)) return false;
    PaintChart(plot, &painter, QRectF(QPointF(0, 0), kPlotPictureSize));
    // The result of ending the painter is the result of the whole write.
    return painter.end();
}

void CopyPlotToClipboard(const ReportPlot& plot) {
    const QImage image = ReportPlotImage(plot);
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG bytes are encoded into memory so the clipboard can offer them beside the plain
    // image.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), png);
    // The clipboard takes ownership of the mime data.
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace vz
