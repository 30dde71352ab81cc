#include "app/report_files.h"

#include <zip.h>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/program_settings.h"
#include "app/report_chart.h"
#include "app/user_prompts.h"
#include "report/odt_table_rules.h"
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

// The extension a format gets when the chosen name has none of the offered ones.
const char* Suffix(ReportFileFormat format) {
    switch (format) {
        case ReportFileFormat::kPdf:
            return ".pdf";
        case ReportFileFormat::kOdt:
            return ".odt";
        case ReportFileFormat::kHtml:
            return ".html";
        case ReportFileFormat::kPng:
            return ".png";
        case ReportFileFormat::kSvg:
            break;
    }
    return ".svg";
}

QString Filter(ReportFileFormat format) {
    const char* filter = QT_TRANSLATE_NOOP("vz::ReportFiles", "SVG 图片（图形）(*.svg)");
    switch (format) {
        case ReportFileFormat::kPdf:
            filter = QT_TRANSLATE_NOOP("vz::ReportFiles", "PDF 文档(*.pdf)");
            break;
        case ReportFileFormat::kOdt:
            filter = QT_TRANSLATE_NOOP("vz::ReportFiles", "ODF 文本文档(*.odt)");
            break;
        case ReportFileFormat::kHtml:
            filter = QT_TRANSLATE_NOOP("vz::ReportFiles", "网页(*.html)");
            break;
        case ReportFileFormat::kPng:
            filter = QT_TRANSLATE_NOOP("vz::ReportFiles", "PNG 图片（图形）(*.png)");
            break;
        case ReportFileFormat::kSvg:
            break;
    }
    return QCoreApplication::translate("vz::ReportFiles", filter);
}

const QString kPlotResource = QStringLiteral("report-plot.png");
// The body text of a manuscript: 五号, 10.5 points.
constexpr double kDocumentPointSize = 10.5;

bool HasPlot(const ReportView& view) { return view.plot.kind != ReportPlot::Kind::kNone; }

// The whole content of a part of `archive`, nullopt when it cannot be read.
std::optional<std::string> ZipPartText(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return std::nullopt;
    std::string text(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, text.data(), text.size());
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return std::nullopt;
    return text;
}

// Qt's ODF writer leaves out the borders of table cells, so the package it wrote gets the three
// rules of each table in its content.xml (`WithThreeLineRules`): its parts are read, and a package
// with the same parts in the same order, each compressed as before, is written in their place. The
// uncompressed "mimetype" comes first, as ODF asks. False when the package could not be rewritten.
// (A new package rather than the old one changed in place: with libzip 1.7.3, writing back into
// the memory buffer the package was read from ended in a double free.)
bool PutTableRules(QByteArray& package) {
    struct Part {
        std::string name;
        std::string data;
        bool stored = false;
    };
    std::vector<Part> parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(package.constData(), static_cast<zip_uint64_t>(package.size()), 0, &error);
    zip_t* in = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!in) {
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return false;
    }
    bool read = true;
    const zip_int64_t count = zip_get_num_entries(in, 0);
    for (zip_int64_t i = 0; read && i < count; ++i) {
        zip_stat_t stat;
        std::optional<std::string> data;
        if (zip_stat_index(in, static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_NAME) &&
            (stat.valid & ZIP_STAT_COMP_METHOD))
            data = ZipPartText(in, static_cast<zip_uint64_t>(i));
        read = data.has_value();
        if (read) parts.push_back({stat.name, std::move(*data), stat.comp_method == ZIP_CM_STORE});
    }
    zip_discard(in);  // frees the source too
    const auto content =
        std::find_if(parts.begin(), parts.end(), [](const Part& p) { return p.name == "content.xml"; });
    if (!read || content == parts.end()) {
        zip_error_fini(&error);
        return false;
    }
    content->data = WithThreeLineRules(content->data);
    std::stable_partition(parts.begin(), parts.end(), [](const Part& p) { return p.name == "mimetype"; });

    source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* out = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!out) {
        if (source) zip_source_free(source);
        return false;
    }
    zip_source_keep(source);  // it holds the new package once the archive is closed
    bool added = true;
    for (const Part& part : parts) {
        if (part.name.ends_with('/')) {
            added = zip_dir_add(out, part.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
        } else {
            zip_source_t* data = zip_source_buffer(out, part.data.data(), part.data.size(), 0);
            const zip_int64_t index = data ? zip_file_add(out, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
            if (data && index < 0) zip_source_free(data);
            added = index >= 0 && zip_set_file_compression(out, static_cast<zip_uint64_t>(index),
                                                           part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
        }
        if (!added) break;
    }
    if (!added || zip_close(out) != 0) {
        zip_discard(out);
        zip_source_free(source);
        return false;
    }
    bool done = false;
    if (zip_source_open(source) == 0) {
        zip_int64_t size = -1;
        if (zip_source_seek(source, 0, SEEK_END) == 0) size = zip_source_tell(source);
        if (size > 0 && zip_source_seek(source, 0, SEEK_SET) == 0) {
            QByteArray rewritten(static_cast<qsizetype>(size), Qt::Uninitialized);
            if (zip_source_read(source, rewritten.data(), static_cast<zip_uint64_t>(size)) == size) {
                package = std::move(rewritten);
                done = true;
            }
        }
        zip_source_close(source);
    }
    zip_source_free(source);
    return done;
}

}  // namespace

QStringList ReportFileFilters(std::span<const ReportFileFormat> offered) {
    QStringList filters;
    for (const ReportFileFormat format : offered) filters << Filter(format);
    return filters;
}

ReportFileTarget ReportFileTargetFor(const QString& chosen, int picked_filter,
                                     std::span<const ReportFileFormat> offered) {
    for (const FormatEntry& e : kEndings) {
        if (std::find(offered.begin(), offered.end(), e.format) != offered.end() &&
            chosen.endsWith(QLatin1String(e.suffix), Qt::CaseInsensitive))
            return {chosen, e.format};
    }
    const ReportFileFormat picked =
        offered[static_cast<std::size_t>(std::clamp(picked_filter, 0, static_cast<int>(offered.size()) - 1))];
    return {chosen + QLatin1String(Suffix(picked)), picked};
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
    if (plot_only && !HasPlot(view)) return QCoreApplication::translate("vz::ReportFiles", "当前报告没有图形");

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
            made = writer.write(&document) && PutTableRules(bytes);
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
    if (!made || bytes.isEmpty()) return QCoreApplication::translate("vz::ReportFiles", "生成文件内容失败");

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

void SaveReportWithDialog(QWidget* owner, UserPrompts& prompts, const QString& title, QString& folder,
                          std::span<const ReportFileFormat> offered, const ReportView& view) {
    const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : RememberedDialogFolder();
    const FileChoice choice =
        prompts.SaveFile(owner, title, start, ReportFileFilters(offered), TypedName::kGetsTypeSuffix);
    const QString chosen = choice.path.trimmed();
    if (chosen.isEmpty()) return;
    RememberDialogFolder(chosen);
    folder = QFileInfo(chosen).absolutePath();
    const ReportFileTarget target = ReportFileTargetFor(chosen, choice.filter, offered);
    std::optional<QString> failure;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        failure = WriteReportFile(target, view);
        QApplication::restoreOverrideCursor();
    }
    // The texts of the workbook export.
    prompts.Notice(
        owner, NoticeTitle(),
        !failure ? QCoreApplication::translate("vz::ReportFiles", "文件导出成功！")
                 : QCoreApplication::translate("vz::ReportFiles", "无法导出到“%1”：%2。").arg(target.path, *failure));
}

}  // namespace vz
