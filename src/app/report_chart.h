#pragma once
// The report's plot (report/report_plot.h) drawn with Qt Charts, and written out as a picture.
// Everything is readable in black and white: groups, series and lines differ by their fill
// pattern, marker shape or line style, never by their colour alone.

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "report/report_plot.h"

class QIODevice;

class QChart;

namespace vz {

// The chart of a plot. A plot of kind kNone gives an empty chart whose title is `empty_title`
// ("计算中…" while the figures are being computed).
std::unique_ptr<QChart> NewReportChart(const ReportPlot& plot, const QString& empty_title = QString());

// The size at which a plot is drawn for a file or the clipboard, in pixels at 96 dpi (16.9 cm by
// 10.6 cm, the width of a journal's single column and a half).
inline constexpr QSize kPlotPictureSize{640, 400};
inline constexpr int kPictureDpi = 300;

// The plot as a picture at 300 dpi (kPlotPictureSize scaled by 300/96), white background, with its
// resolution recorded so that word processors place it at its intended size.
QImage ReportPlotImage(const ReportPlot& plot);

// The plot as a picture on the clipboard, both as an image and as PNG bytes.
void CopyPlotToClipboard(const ReportPlot& plot);

// The plot as an SVG document on `device` (open for writing); false when the device failed.
bool WriteReportPlotSvg(const ReportPlot& plot, QIODevice* device, const QString& title);

}  // namespace vz
