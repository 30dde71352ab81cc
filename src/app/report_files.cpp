#include "app/report_files.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>

#include "app/report_chart.h"
#include "report/report_writers.h"

namespace vz {

namespace {

struct FormatEntry {
    ReportFileFormat format;
    const char* suffix;
};
// The endings a chosen name may already carry, with the format each one asks for.
constexpr FormatEntry kEndings[] = {
    {ReportFileFormat::kPdf, ".pdf"},  {ReportFileFormat::kOdt, ".odt"}, {ReportFileFormat::kHtml, ".html"},
    {ReportFileFormat::kHtml, ".htm"}, {ReportFileFormat::kPng, ".png"}, {ReportFileFormat::kSvg, ".svg"},
};
constexpr const char* kSuffixes[] = {".pdf", ".odt", ".html", ".png", ".svg"};

const QString kPlotResource = QStringLiteral("report-plot.png");
// The body text of a manuscript: 五号, 10.5 points.
constexpr double kDocumentPointSize = 10.5;

bool HasPlot(const ReportView& view) { return view.plot.kind != ReportPlot::Kind::kNone; }

}  // namespace

const QStringList& ReportFileFilters() {
    static const QStringList filters = {
        QStringLiteral("PDF 文档(*.pdf)"),
        QStringLiteral("ODF 文本文档(*.odt)"),
        QStringLiteral("网页(*.html)"),
        QStringLiteral("PNG 图片（图形）(*.png)"),
        QStringLiteral("SVG 图片（图形）(*.svg)"),
    };
    return filters;
}

ReportFileTarget ReportFileTargetFor(const QString& chosen, int picked_filter) {
    for (const FormatEntry& e : kEndings) {
        if (chosen.endsWith(QLatin1String(e.suffix), Qt::CaseInsensitive)) return {chosen, e.format};
    }
    const int picked = std::clamp(picked_filter, 0, static_cast<int>(std::size(kSuffixes)) - 1);
    return {chosen + QLatin1String(kSuffixes[picked]), static_cast<ReportFileFormat>(picked)};
}

void FillReportDocument(QTextDocument* document, const ReportView& view) {
    QFont font = QApplication::font();
    // Latin letters and digits from a Latin face, the rest from the program's CJK face: shaped
    // inside a CJK run, digits take glyph variants that the PDF writer cannot map back to their
    // characters, so a reader copying from the PDF lost them.
    font.setFamilies({QStringLiteral("DejaVu Serif"), font.family()});
    font.setPointSizeF(kDocumentPointSize);
    document->setDefaultFont(font);
    QString html = QString::fromStdString(ReportHtml(view.document, HtmlReader::kQtRichText));
    if (HasPlot(view)) {
        document->addResource(QTextDocument::ImageResource, QUrl(kPlotResource), ReportPlotImage(view.plot));
        const QString picture = QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>\n")
                                    .arg(kPlotResource)
                                    .arg(kPlotPictureSize.width())
                                    .arg(kPlotPictureSize.height());
        const qsizetype end = html.lastIndexOf(QStringLiteral("</body>"));
        html.insert(end < 0 ? html.size() : end, picture);
    }
    document->setHtml(html);
}

std::optional<QString> WriteReportFile(const ReportFileTarget& target, const ReportView& view) {
    const bool plot_only = target.format == ReportFileFormat::kPng || target.format == ReportFileFormat::kSvg;
    if (plot_only && !HasPlot(view)) return QStringLiteral("当前报告没有图形");

    // Qt's PDF and ODF writers close the device they write to, so they write into memory and the
    // bytes go to the file in one piece.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool made = false;
    switch (target.format) {
        case ReportFileFormat::kPdf: {
            QTextDocument document;
            FillReportDocument(&document, view);
            QPdfWriter pdf(&buffer);
            pdf.setTitle(QString::fromStdString(view.document.heading));
            pdf.setCreator(QStringLiteral("Vizezuv"));
            // The document keeps a margin of 2 cm when it is printed; the page adds none.
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                          QPageLayout::Millimeter));
            document.print(&pdf);
            made = true;
            break;
        }
        case ReportFileFormat::kOdt: {
            QTextDocument document;
            FillReportDocument(&document, view);
            QTextDocumentWriter writer(&buffer, "odf");
            made = writer.write(&document);
            break;
        }
        case ReportFileFormat::kHtml:
            bytes = QByteArray::fromStdString(ReportHtml(view.document));
            made = true;
            break;
        case ReportFileFormat::kPng:
            made = ReportPlotImage(view.plot).save(&buffer, "PNG");
            break;
        case ReportFileFormat::kSvg:
            made = WriteReportPlotSvg(view.plot, &buffer, QString::fromStdString(view.plot.title));
            break;
    }
    if (!made || bytes.isEmpty()) return QStringLiteral("生成文件内容失败");

    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace vz
