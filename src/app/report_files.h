#pragma once
// The report saved to a file: the whole report as PDF, ODT or HTML, or its plot as PNG or SVG.
// Every file is written to a temporary file beside the target and renamed into place, so a failed
// write leaves an earlier file as it was.

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "app/report_worker.h"

class QTextDocument;
class QWidget;

namespace vz {

class UserPrompts;

enum class ReportFileFormat { kPdf, kOdt, kHtml, kPng, kSvg };

// What a save offers: the whole report or its plot (the report pane), or the plot alone (the
// simulator's histogram).
inline constexpr ReportFileFormat kReportFileFormats[] = {ReportFileFormat::kPdf, ReportFileFormat::kOdt,
                                                          ReportFileFormat::kHtml, ReportFileFormat::kPng,
                                                          ReportFileFormat::kSvg};
inline constexpr ReportFileFormat kPlotFileFormats[] = {ReportFileFormat::kPng, ReportFileFormat::kSvg};

// The file-type entries of the save dialog, one per offered format in its order.
QStringList ReportFileFilters(std::span<const ReportFileFormat> offered = kReportFileFormats);

struct ReportFileTarget {
    QString path;
    ReportFileFormat format = ReportFileFormat::kPdf;
};
// The file a save writes: the chosen name when it already ends with the extension of one of the
// offered formats (any letter case; the format then follows that ending, ".htm" included),
// otherwise the name with the extension of the offered format whose entry the user picked.
ReportFileTarget ReportFileTargetFor(const QString& chosen, int picked_filter,
                                     std::span<const ReportFileFormat> offered = kReportFileFormats);

// The report as a text document (the pane's HTML, with the plot as a picture below it when there
// is one), set in the program's font at the size of a manuscript's body text.
void FillReportDocument(QTextDocument* document, const ReportView& view);

// Writes the file; nothing on success, else the reason for the user.
std::optional<QString> WriteReportFile(const ReportFileTarget& target, const ReportView& view);

// A save as the user makes it: the save dialog with `title` and the offered formats, opened in
// `folder` (the user's home when it is empty or gone; the chosen file's folder is kept there for
// the next save), the file written, then the notice of the workbook export: its success, or the
// file's name and why it failed. Nothing happens when the dialog is cancelled.
void SaveReportWithDialog(QWidget* owner, UserPrompts& prompts, const QString& title, QString& folder,
                          std::span<const ReportFileFormat> offered, const ReportView& view);

}  // namespace vz
