#pragma once
// The report model written out: as HTML (the report pane, the clipboard for word processors, the
// saved .html), as tab-separated text (the clipboard for spreadsheets) and as plain text.

#include <string>

#include "report/report_document.h"

namespace vz {

// One table as HTML that word processors paste as a real three-line table: the rules are borders
// of the cells themselves (top and bottom of the head row, bottom of the last row), written in each
// cell's style attribute, which Word, WPS and LibreOffice keep (they drop style sheets).
std::string TableHtml(const ReportTable& table);

// A line of runs as HTML: italics as <i>, subscripts and superscripts as <sub> and <sup>.
std::string RichTextHtml(const RichText& line);

// The whole report as an HTML document (UTF-8): heading, tables, checks, the results paragraph
// under "结果描述", and "计算中…" while parts are pending.
std::string ReportHtml(const ReportDocument& report);

// The tables as tab-separated text: each table's title line, its heads, its rows and its notes,
// a blank line between tables; tabs and line breaks inside a cell become blanks.
std::string TablesTsv(const ReportDocument& report);

// The whole report as plain text, tables as tab-separated lines.
std::string ReportPlainText(const ReportDocument& report);

}  // namespace vz
