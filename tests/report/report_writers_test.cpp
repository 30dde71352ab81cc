/*
 * Tests the writers that turn report tables and documents into HTML, tab-separated text and plain
 * text, and the joining of styled runs in RichText. TwoGroupTable builds one shared three-rule
 * table with an italic head, a cell holding angle brackets and an italic note, and most tests
 * render it through TableHtml, TablesTsv, ReportPlainText or ReportHtml. The HTML checks search
 * for exact style strings, so any change in the order or spacing of CSS properties breaks them.
 * Output for Qt rich text is checked to carry the same rules in pixels, with no-wrap on figures
 * and short labels.
 */
#include "report/report_writers.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

// The "B<1>" row tests escaping: HTML must show &lt;1&gt;, while TSV and plain text keep it raw.
ReportTable TwoGroupTable() {
    ReportTable table;
    table.title = "表1  两组比较";
    table.heads = {"组别", RichText().Italic("n"), "均数±标准差"};
    table.rows = {{"A", "10", "5.20±1.10"}, {"B<1>", "12", "4.10±0.90"}};
    table.notes = {RichText("注：").Italic("P").Plain(" 为双侧")};
    return table;
}

// The runs alternate italic and plain, so none join and there are four. Same-style neighbours
// merge, which makes RichText("a").Plain("b") equal RichText("ab"), and appending empty text
// leaves an empty RichText. RichTextHtml escapes "<" and wraps italic and superscript runs.
TEST(RichText, NeighbouringRunsOfOneStyleJoin) {
    const RichText line = RichText().Italic("t").Plain(" = 3.81，").Italic("P").Plain(" = 0.019");
    EXPECT_EQ(line.runs.size(), 4u);
    EXPECT_EQ(line.PlainText(), "t = 3.81，P = 0.019");
    EXPECT_EQ(RichText("a").Plain("b"), RichText("ab"));
    EXPECT_EQ(RichText().Plain(""), RichText());
    EXPECT_EQ(RichTextHtml(RichText().Italic("χ").Super("2").Plain(" < 5")), "<i>χ</i><sup>2</sup> &lt; 5");
}

TEST(ReportWriters, TheThreeRulesAreBordersOfTheCells) {
    const std::string html = TableHtml(TwoGroupTable());
    // The head cells carry the top rule and the rule under the heads; the last row the bottom rule.
    EXPECT_NE(html.find("<th style=\"padding:3px 8px;font-weight:normal;text-align:left;border-top:1.5pt solid "
                        "#000000;border-bottom:0.75pt solid #000000;\">组别</th>"),
              std::string::npos)
        << html;
    // The last row alone carries the 1.5pt bottom rule.
    EXPECT_NE(html.find("<td style=\"padding:3px 8px;font-weight:normal;text-align:left;border-bottom:1.5pt solid "
                        "#000000;\">B&lt;1&gt;</td>"),
              std::string::npos);
    // No vertical rules and no rule on the middle rows.
    EXPECT_EQ(html.find("border-left"), std::string::npos);
    EXPECT_EQ(html.find("border-right"), std::string::npos);
    // The middle row A has no border property at all.
    EXPECT_NE(html.find("<td style=\"padding:3px 8px;font-weight:normal;text-align:left;\">A</td>"), std::string::npos);
    EXPECT_NE(html.find("<i>n</i>"), std::string::npos);
}

// 1.5 pt × 96 / 72 = 2 px and 0.75 pt × 96 / 72 = 1 px. The checks then confirm that no "pt solid"
// is left in either the table or the whole report.
TEST(ReportWriters, QtRichTextGetsTheSameRulesInPixels) {
    // 1.5 pt and 0.75 pt at 96 pixels to the inch; Qt's rich text reads no other unit.
    const std::string html = TableHtml(TwoGroupTable(), HtmlReader::kQtRichText);
    EXPECT_NE(html.find("border-top:2px solid #000000;border-bottom:1px solid #000000;\">组别</th>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("border-bottom:2px solid #000000;\">B&lt;1&gt;</td>"), std::string::npos);
    EXPECT_EQ(html.find("pt solid"), std::string::npos);
    ReportDocument report;
    report.tables = {TwoGroupTable()};
    EXPECT_EQ(ReportHtml(report, HtmlReader::kQtRichText).find("pt solid"), std::string::npos);
    // Figures and short labels are never broken across lines; a long label may wrap.
    ReportTable wide = TwoGroupTable();
    wide.rows.push_back({"Group 1 vs Group 2", "-2.5000", "[-5.7611, 0.7611]"});
    wide.rows.push_back({"Wilcoxon 秩和检验（相同秩校正）", "z = 2.0960", "-9.5944～-3.0722"});
    const std::string qt = TableHtml(wide, HtmlReader::kQtRichText);
    EXPECT_NE(qt.find("white-space:nowrap;border-bottom:2px solid #000000;\">z = 2.0960</td>"), std::string::npos)
        << qt;
    EXPECT_NE(qt.find("white-space:nowrap;border-bottom:2px solid #000000;\">-9.5944～-3.0722</td>"),
              std::string::npos);
    EXPECT_NE(qt.find("white-space:nowrap;\">A</td>"), std::string::npos);
    EXPECT_NE(qt.find("white-space:nowrap;\">Group 1 vs Group 2</td>"), std::string::npos);
    // The long label gets a 9pt font and no nowrap, so it may wrap.
    EXPECT_NE(qt.find("font-size:9pt;border-bottom:2px solid #000000;\">Wilcoxon"), std::string::npos);
    // The default reader adds no nowrap anywhere and keeps the rules in points.
    EXPECT_EQ(TableHtml(wide).find("nowrap"), std::string::npos);
    EXPECT_NE(ReportHtml(report).find("0.75pt solid"), std::string::npos);
}

// A tab or newline inside a cell becomes a space, so each cell stays one TSV field. Tables are
// separated by a blank line, and the italic head "n" and the note come out plain.
TEST(ReportWriters, TabSeparatedTextSplitsIntoTheSameCells) {
    ReportDocument report;
    report.tables = {TwoGroupTable(), TwoGroupTable()};
    report.tables[1].title = "表2";
    report.tables[1].rows = {{"x\ty", "1\n2", "3"}};
    EXPECT_EQ(TablesTsv(report),
              "表1  两组比较\n组别\tn\t均数±标准差\nA\t10\t5.20±1.10\nB<1>\t12\t4.10±0.90\n注：P 为双侧\n"
              "\n表2\n组别\tn\t均数±标准差\nx y\t1 2\t3\n注：P 为双侧\n");
}

// The expected order is heading, tables, the "提示" checks, the "结果描述" paragraph, and then the
// pending marker last.
TEST(ReportWriters, TheWholeReportInOrderWithItsPendingPart) {
    ReportDocument report;
    report.heading = "两样本 t 检验";
    report.tables = {TwoGroupTable()};
    report.checks = {"两组方差齐"};
    report.paragraph = RichText("差异有统计学意义（").Italic("t").Plain(" = 3.81）。");
    report.pending = true;
    const std::string text = ReportPlainText(report);
    EXPECT_EQ(text,
              "两样本 t 检验\n\n表1  两组比较\n组别\tn\t均数±标准差\nA\t10\t5.20±1.10\nB<1>\t12\t4.10±0.90\n"
              "注：P 为双侧\n\n提示\n两组方差齐\n\n结果描述\n差异有统计学意义（t = 3.81）。\n\n计算中…\n");
    const std::string html = ReportHtml(report);
    const auto table_at = html.find("<table");
    const auto checks_at = html.find("提示");
    const auto paragraph_at = html.find("结果描述");
    const auto pending_at = html.find("计算中…");
    EXPECT_LT(table_at, checks_at);
    EXPECT_LT(checks_at, paragraph_at);
    EXPECT_LT(paragraph_at, pending_at);
    // npos is the largest position, so the LT check above would pass even with the marker missing;
    // this check catches that.
    EXPECT_NE(pending_at, std::string::npos);
    EXPECT_NE(html.find("<i>t</i> = 3.81"), std::string::npos);
    // The heading sets the statistic's letter in italics too, and only that.
    EXPECT_NE(html.find("<h3>两样本 <i>t</i> 检验</h3>"), std::string::npos);
    // Only the standalone letter t is set in italics. The χ² heading stays wholly plain.
    report.heading = "Paired t test";
    EXPECT_NE(ReportHtml(report).find("<h3>Paired <i>t</i> test</h3>"), std::string::npos);
    report.heading = "χ² test of a fourfold table";
    EXPECT_NE(ReportHtml(report).find("<h3>χ² test of a fourfold table</h3>"), std::string::npos);
}

// With no rows, the head cells take the 1.5pt bottom rule in place of the 0.75pt rule under the
// heads.
TEST(ReportWriters, AHeadWithoutRowsCarriesTheBottomRule) {
    ReportTable table;
    table.heads = {"a"};
    EXPECT_NE(TableHtml(table).find("border-top:1.5pt solid #000000;border-bottom:1.5pt solid #000000;"),
              std::string::npos);
}

}  // namespace
}  // namespace vz
