#pragma once
// The report saved to a file: the whole report as PDF, ODT or HTML, or its plot as PNG or SVG.
// Every file is written to a temporary file beside the target and renamed into place, so a failed
// write leaves an earlier file as it was.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/report_worker.h"

class QTextDocument;

namespace vz {

enum class ReportFileFormat { kPdf, kOdt, kHtml, kPng, kSvg };

// The file-type entries of the save dialog, in the order of ReportFileFormat (in the interface
// language).
QStringList ReportFileFilters();

struct ReportFileTarget {
    QString path;
    ReportFileFormat format = ReportFileFormat::kPdf;
};
// The file a save writes: the chosen name when it already ends with one of the offered extensions
// (any letter case; the format then follows that ending, ".htm" included), otherwise the name
// with the extension of the type entry the user picked appended.
ReportFileTarget ReportFileTargetFor(const QString& chosen, int picked_filter);

// The report as a text document (the pane's HTML, with the plot as a picture below it when there
// is one), set in the program's font at the size of a manuscript's body text.
void FillReportDocument(QTextDocument* document, const ReportView& view);

// Writes the file; nothing on success, else the reason for the user.
std::optional<QString> WriteReportFile(const ReportFileTarget& target, const ReportView& view);

}  // namespace vz
