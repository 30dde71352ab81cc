#include "report/report_writers.h"

namespace vz {
namespace {

constexpr const char* kPendingText = "计算中…";

// The rules of a three-line table: the top and bottom rules heavy, the rule under the heads light.
struct Rules {
    const char* heavy;
    const char* light;
};
constexpr Rules kPointRules = {"1.5pt solid #000000", "0.75pt solid #000000"};
constexpr Rules kPixelRules = {"2px solid #000000", "1px solid #000000"};

const Rules& RulesFor(HtmlReader reader) { return reader == HtmlReader::kQtRichText ? kPixelRules : kPointRules; }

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

// A head or body cell with the rules it carries; the first column is left-aligned, the others
// centred, as journals set them. The padding is in pixels: Qt's rich text (the report pane, the
// saved PDF and ODT) drops a padding given in points, and word processors take either.
std::string Cell(const char* tag, const RichText& content, std::size_t column, const char* top_rule,
                 const char* bottom_rule) {
    std::string style = "padding:3px 8px;font-weight:normal;";
    style += column == 0 ? "text-align:left;" : "text-align:center;";
    if (top_rule != nullptr) style += std::string("border-top:") + top_rule + ";";
    if (bottom_rule != nullptr) style += std::string("border-bottom:") + bottom_rule + ";";
    return std::string("<") + tag + " style=\"" + style + "\">" + RichTextHtml(content) + "</" + tag + ">";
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
    const Rules& rules = RulesFor(reader);
    std::string out;
    if (!table.title.empty()) out += "<p style=\"text-align:center;\"><b>" + Escaped(table.title) + "</b></p>\n";
    // Centred under its centred title, as journals set a table.
    out +=
        "<table align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\" "
        "style=\"border-collapse:collapse;\">\n<tr>";
    // Without body rows the head row carries the bottom rule too.
    const char* head_bottom = table.rows.empty() ? rules.heavy : rules.light;
    for (std::size_t c = 0; c < table.heads.size(); ++c) out += Cell("th", table.heads[c], c, rules.heavy, head_bottom);
    out += "</tr>\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool last = r + 1 == table.rows.size();
        out += "<tr>";
        for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
            out += Cell("td", table.rows[r][c], c, nullptr, last ? rules.heavy : nullptr);
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
    for (const RichText& note : table.notes) out += "<p style=\"font-size:small;\">" + RichTextHtml(note) + "</p>\n";
    return out;
}

std::string ReportHtml(const ReportDocument& report, HtmlReader reader) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escaped(report.heading) +
                      "</title></head><body>\n";
    if (!report.heading.empty()) out += "<h3>" + Escaped(report.heading) + "</h3>\n";
    if (!report.empty_reason.empty()) out += "<p>" + Escaped(report.empty_reason) + "</p>\n";
    for (const ReportTable& table : report.tables) out += TableHtml(table, reader);
    if (!report.checks.empty()) {
        out += "<p><b>提示</b></p>\n";
        for (const RichText& check : report.checks) out += "<p>" + RichTextHtml(check) + "</p>\n";
    }
    if (!report.paragraph.empty()) {
        out += "<p><b>结果描述</b></p>\n<p>" + RichTextHtml(report.paragraph) + "</p>\n";
    }
    if (report.pending) out += std::string("<p>") + kPendingText + "</p>\n";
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
        out += "\n提示\n";
        for (const RichText& check : report.checks) out += check.PlainText() + "\n";
    }
    if (!report.paragraph.empty()) out += "\n结果描述\n" + report.paragraph.PlainText() + "\n";
    if (report.pending) out += std::string("\n") + kPendingText + "\n";
    return out;
}

}  // namespace vz
