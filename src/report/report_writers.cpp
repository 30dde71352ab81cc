#include "report/report_writers.h"

#include <string_view>

#include "core/utf_text.h"

namespace vz {
namespace {

// The section titles of the checks and of the results paragraph.
const char* ChecksTitle(ReportLanguage language) { return language == ReportLanguage::kEnglish ? "Checks" : "提示"; }
const char* ParagraphTitle(ReportLanguage language) {
    return language == ReportLanguage::kEnglish ? "Results" : "结果描述";
}

// How a three-line table is set for each reader: its rules (the top and bottom rules heavy, the
// rule under the heads light), the padding of its cells and the spacing around it. For Qt's rich
// text the table is set a size smaller than the text around it (小五, 9 pt, as journals set tables
// under 五号 body text), with tighter cells whose figures are kept whole, so that the widest tables
// fit the pane and the page; and the space below a table is the table's own margin, since Qt drops
// the top margin of a paragraph that follows a table whose last cell is empty.
struct TableStyle {
    const char* heavy_rule;
    const char* light_rule;
    const char* padding;
    const char* font_size;    // of the table's cells, or nullptr for the text's
    bool keep_figures_whole;  // a figure is never broken across lines ("-9.5944～" over "-3.0722")
    const char* table_css;    // of the table element
    const char* title_css;    // of the title above the table
    const char* note_css;     // of the notes under it
};
constexpr TableStyle kWordProcessorStyle = {
    .heavy_rule = "1.5pt solid #000000",
    .light_rule = "0.75pt solid #000000",
    .padding = "3px 8px",
    .font_size = nullptr,
    .keep_figures_whole = false,
    .table_css = "border-collapse:collapse;",
    .title_css = "text-align:center;",
    .note_css = "font-size:small;",
};
constexpr TableStyle kQtRichTextStyle = {
    .heavy_rule = "2px solid #000000",
    .light_rule = "1px solid #000000",
    .padding = "2px 5px",
    .font_size = "9pt",
    .keep_figures_whole = true,
    .table_css = "border-collapse:collapse;margin-bottom:10px;",
    .title_css = "text-align:center;margin-top:0px;",
    .note_css = "font-size:small;margin-top:0px;",
};

const TableStyle& StyleFor(HtmlReader reader) {
    return reader == HtmlReader::kQtRichText ? kQtRichTextStyle : kWordProcessorStyle;
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string CellText(const RichText& cell) {
    std::string text = cell.PlainText();
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// A label of the first column short enough never to be broken ("第1组与第2组", "Group 1 vs Group 2",
// "合计"): Qt breaks Chinese text between any two characters and would narrow such a column to a
// character or two. Its width is counted in columns of a Latin letter, a Chinese character two.
constexpr std::size_t kShortLabelColumns = 24;
bool IsShortLabel(const RichText& cell) {
    std::size_t columns = 0;
    for (const char16_t unit : Utf8ToUtf16(cell.PlainText())) {
        // From U+2E80 on (CJK, full-width forms) two columns; beyond the basic plane each surrogate two.
        columns += unit >= 0x2E80 ? 2 : 1;
    }
    return columns <= kShortLabelColumns;
}

// A head or body cell with the rules it carries; the first column is left-aligned, the others
// centred, as journals set them. The padding is in pixels: Qt's rich text (the report pane, the
// saved PDF and ODT) drops a padding given in points, and word processors take either. Where the
// figures are kept whole and the width is short, Qt's table narrows the columns that may wrap (the
// heads and the first column) instead.
std::string Cell(const TableStyle& style, const char* tag, const RichText& content, std::size_t column,
                 const char* top_rule, const char* bottom_rule) {
    std::string css = std::string("padding:") + style.padding + ";font-weight:normal;";
    css += column == 0 ? "text-align:left;" : "text-align:center;";
    if (style.font_size != nullptr) css += std::string("font-size:") + style.font_size + ";";
    if (style.keep_figures_whole && std::string_view(tag) == "td" && (column > 0 || IsShortLabel(content)))
        css += "white-space:nowrap;";
    if (top_rule != nullptr) css += std::string("border-top:") + top_rule + ";";
    if (bottom_rule != nullptr) css += std::string("border-bottom:") + bottom_rule + ";";
    return std::string("<") + tag + " style=\"" + css + "\">" + RichTextHtml(content) + "</" + tag + ">";
}

// The method's name with the letter of its statistic in italics, as in the tables and the
// paragraph: "两样本 t 检验", "Paired t test". The t stands alone between spaces in the names
// that carry it (an English "a" does not count); a Greek χ² stays upright.
std::string HeadingHtml(std::string_view heading) {
    std::string out;
    std::size_t start = 0;
    while (start <= heading.size()) {
        std::size_t end = heading.find(' ', start);
        if (end == std::string_view::npos) end = heading.size();
        const std::string_view word = heading.substr(start, end - start);
        out += word == "t" ? "<i>t</i>" : Escaped(word);
        if (end == heading.size()) break;
        out += ' ';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string RichTextHtml(const RichText& line) {
    std::string out;
    for (const TextRun& run : line.runs) {
        std::string piece = Escaped(run.text);
        if (run.italic) piece = "<i>" + piece + "</i>";
        if (run.shift == TextRun::Shift::kSubscript) piece = "<sub>" + piece + "</sub>";
        if (run.shift == TextRun::Shift::kSuperscript) piece = "<sup>" + piece + "</sup>";
        out += piece;
    }
    return out;
}

std::string TableHtml(const ReportTable& table, HtmlReader reader) {
    const TableStyle& style = StyleFor(reader);
    std::string out;
    if (!table.title.empty())
        out += std::string("<p style=\"") + style.title_css + "\"><b>" + Escaped(table.title) + "</b></p>\n";
    // Centred under its centred title, as journals set a table.
    out += std::string("<table align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\" style=\"") +
           style.table_css + "\">\n<tr>";
    // Without body rows the head row carries the bottom rule too.
    const char* head_bottom = table.rows.empty() ? style.heavy_rule : style.light_rule;
    for (std::size_t c = 0; c < table.heads.size(); ++c)
        out += Cell(style, "th", table.heads[c], c, style.heavy_rule, head_bottom);
    out += "</tr>\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool last = r + 1 == table.rows.size();
        out += "<tr>";
        for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
            out += Cell(style, "td", table.rows[r][c], c, nullptr, last ? style.heavy_rule : nullptr);
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
    for (const RichText& note : table.notes)
        out += std::string("<p style=\"") + style.note_css + "\">" + RichTextHtml(note) + "</p>\n";
    return out;
}

std::string ReportHtml(const ReportDocument& report, HtmlReader reader) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escaped(report.heading) +
                      "</title></head><body>\n";
    if (!report.heading.empty()) out += "<h3>" + HeadingHtml(report.heading) + "</h3>\n";
    if (!report.empty_reason.empty()) out += "<p>" + Escaped(report.empty_reason) + "</p>\n";
    for (const ReportTable& table : report.tables) out += TableHtml(table, reader);
    if (!report.checks.empty()) {
        out += std::string("<p><b>") + ChecksTitle(report.language) + "</b></p>\n";
        for (const RichText& check : report.checks) out += "<p>" + RichTextHtml(check) + "</p>\n";
    }
    if (!report.paragraph.empty()) {
        out += std::string("<p><b>") + ParagraphTitle(report.language) + "</b></p>\n<p>" +
               RichTextHtml(report.paragraph) + "</p>\n";
    }
    if (report.pending) out += std::string("<p>") + PendingText(report.language) + "</p>\n";
    out += "</body></html>\n";
    return out;
}

std::string TablesTsv(const ReportDocument& report) {
    std::string out;
    for (const ReportTable& table : report.tables) {
        if (!out.empty()) out += "\n";
        if (!table.title.empty()) out += table.title + "\n";
        const auto line = [&out](const std::vector<RichText>& cells) {
            for (std::size_t c = 0; c < cells.size(); ++c) out += (c > 0 ? "\t" : "") + CellText(cells[c]);
            out += "\n";
        };
        line(table.heads);
        for (const auto& row : table.rows) line(row);
        for (const RichText& note : table.notes) out += CellText(note) + "\n";
    }
    return out;
}

std::string ReportPlainText(const ReportDocument& report) {
    std::string out;
    if (!report.heading.empty()) out += report.heading + "\n\n";
    if (!report.empty_reason.empty()) out += report.empty_reason + "\n";
    if (!report.tables.empty()) out += TablesTsv(report);
    if (!report.checks.empty()) {
        out += std::string("\n") + ChecksTitle(report.language) + "\n";
        for (const RichText& check : report.checks) out += check.PlainText() + "\n";
    }
    if (!report.paragraph.empty())
        out += std::string("\n") + ParagraphTitle(report.language) + "\n" + report.paragraph.PlainText() + "\n";
    if (report.pending) out += std::string("\n") + PendingText(report.language) + "\n";
    return out;
}

}  // namespace vz
