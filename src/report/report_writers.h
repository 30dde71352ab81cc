#pragma once
// The report model written out: as HTML (the report pane, the clipboard for word processors, the
// saved .html), as tab-separated text (the clipboard for spreadsheets) and as plain text.

#include <string>

#include "report/report_document.h"

namespace vz {

// Who reads the HTML. Word processors and browsers read the rules' widths in points: the top and
// bottom rules 1.5 pt, the rule under the heads 0.75 pt. Qt's rich text (the report pane, the saved
// PDF and ODT) reads a border width only in pixels and takes any other unit as no width, which it
// draws as thick as the others: for it the same rules are 2 px and 1 px, the same widths at 96
// pixels to the inch. For Qt the tables are also set to fit a narrow width: in 9 pt (小五, as
// journals set tables under 10.5 pt body text), with tighter cells whose figures are never broken
// across lines.
enum class HtmlReader { kWordProcessor, kQtRichText };

// One table as HTML that word processors paste as a real three-line table: the rules are borders
// of the cells themselves (top and bottom of the head row, bottom of the last row), written in each
// cell's style attribute, which Word, WPS and LibreOffice keep (they drop style sheets).
std::string TableHtml(const ReportTable& table, HtmlReader reader = HtmlReader::kWordProcessor);

// A line of runs as HTML: italics as <i>, subscripts and superscripts as <sub> and <sup>.
std::string RichTextHtml(const RichText& line);

// The whole report as an HTML document (UTF-8): heading, tables, checks, the results paragraph
// under "结果描述", and "计算中…" while parts are pending.
std::string ReportHtml(const ReportDocument& report, HtmlReader reader = HtmlReader::kWordProcessor);

// The tables as tab-separated text: each table's title line, its heads, its rows and its notes,
// a blank line between tables; tabs and line breaks inside a cell become blanks.
std::string TablesTsv(const ReportDocument& report);

// The whole report as plain text, tables as tab-separated lines.
std::string ReportPlainText(const ReportDocument& report);

}  // namespace vz
