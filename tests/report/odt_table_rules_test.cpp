// The three rules written into an ODF document's content.xml as cell borders: each cell's style read
// back from the rewritten text, table by table and row by row.

#include "report/odt_table_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace vz {
namespace {

// The four borders of a cell as its style gives them ("" for a side the style leaves out).
struct Borders {
    // Each side holds the attribute's text exactly as written, or "" when the cell's style has no
    // such attribute. The defaulted == compares all four sides, which lets EXPECT_EQ compare whole
    // nested vectors of Borders.
    std::string top, bottom, left, right;
    bool operator==(const Borders&) const = default;
};

// Lets gtest print a Borders value in a failure message, one side after another, instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Borders& b) {
    return out << "{" << b.top << " | " << b.bottom << " | " << b.left << " | " << b.right << "}";
}

// The first row of a table: a thick top, a thin bottom and no sides. kBody is for rows between the
// first and the last, kLast is for the last row, and kOnly is for a table whose one row is both
// first and last, so it gets a thick top and a thick bottom.
const Borders kHead{"1.5pt solid #000000", "0.75pt solid #000000", "none", "none"};
const Borders kBody{"none", "none", "none", "none"};
const Borders kLast{"none", "1.5pt solid #000000", "none", "none"};
const Borders kOnly{"1.5pt solid #000000", "1.5pt solid #000000", "none", "none"};

// Returns the value of the first attribute with this exact name, or "" if there is none, so an
// attribute written with an empty value looks the same as a missing one. The \s in front of the
// name stops a match on an attribute whose name only ends with it.
std::string AttributeOf(const std::string& tag, const std::string& name) {
    std::smatch match;
    // The name goes into the pattern as it stands. The names used here contain only letters,
    // colons and hyphens, and none of these is special outside brackets.
    if (!std::regex_search(tag, match, std::regex("\\s" + name + "=\"([^\"]*)\""))) return {};
    return match[1];
}

// The table-cell styles of the text by name: the attributes of each one's cell properties.
std::map<std::string, std::string> CellStyles(const std::string& xml) {
    std::map<std::string, std::string> styles;
    // Matches the style tag in both forms, self-closing and with a body. Group 2 is the body, and
    // it is empty for the self-closing form, as with T7. The family must appear inside the opening
    // tag.
    const std::regex style(R"(<style:style\s[^>]*?style:family="table-cell"[^>]*?(/>|>([\s\S]*?)</style:style>))");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), style); it != std::sregex_iterator(); ++it) {
        const std::string whole = (*it)[0];
        // The name is taken from the opening tag only, up to its first '>'. This keeps a
        // style:name inside the properties from being read as the style's own name.
        const std::string name = AttributeOf(whole.substr(0, whole.find('>')), "style:name");
        std::smatch properties;
        const std::string inner = (*it)[2];
        // Only the first cell-properties tag counts. A style with no body, or with no such tag, is
        // stored as "". Every side of a cell that uses it then reads "".
        const bool found = std::regex_search(inner, properties, std::regex(R"(<style:table-cell-properties[^>]*>)"));
        // A repeated name fails the test without stopping it. The later style then replaces the
        // earlier one in the map.
        EXPECT_FALSE(styles.contains(name)) << "two styles named " << name;
        styles[name] = found ? properties[0].str() : std::string();
    }
    return styles;
}

using TableBorders = std::vector<std::vector<Borders>>;  // rows of cells

// Every table's cells (in the order the tables start) with the borders their styles give them.
std::vector<TableBorders> TablesBorders(const std::string& xml) {
    // The styles are read once from the whole text, before any table is walked, so a cell can name
    // a style written anywhere in the document.
    const std::map<std::string, std::string> styles = CellStyles(xml);
    std::vector<TableBorders> tables;
    // Holds indices into tables, not copies. Rows of a nested table go to that table, and the
    // outer table takes rows again once the nested one closes.
    std::vector<std::size_t> open;  // the tables being read, innermost last
    // The lookahead after the alternatives keeps table:table-column from being read as
    // table:table, because '-' is not one of the allowed next characters. Closing tags of rows and
    // cells are matched too, but the loop below ignores them.
    const std::regex tag(R"(<(/?)table:(table-cell|table-row|table)(?=[\s/>])[^>]*>)");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it) {
        const bool closing = (*it)[1] == "/";
        const std::string name = (*it)[2];
        const std::string whole = (*it)[0];
        if (name == "table") {
            if (closing) {
                open.pop_back();
            } else {
                // A table's entry is made at its opening tag. A table nested inside a cell
                // therefore comes right after the table that holds it, as in the fourth case.
                tables.emplace_back();
                open.push_back(tables.size() - 1);
            }
        } else if (name == "table-row" && !closing) {
            // A row always goes to the innermost table that is still open.
            tables[open.back()].emplace_back();
        } else if (name == "table-cell" && !closing) {
            const std::string style = AttributeOf(whole, "table:style-name");
            const auto found = styles.find(style);
            // A cell with no style name, or with a name the text does not define, gets "" for all
            // four sides.
            const std::string properties = found == styles.end() ? std::string() : found->second;
            tables[open.back()].back().push_back(
                {AttributeOf(properties, "fo:border-top"), AttributeOf(properties, "fo:border-bottom"),
                 AttributeOf(properties, "fo:border-left"), AttributeOf(properties, "fo:border-right")});
        }
    }
    return tables;
}

// The text without the cells' style names and the styles the rules added: what must not change.
std::string WithoutRules(const std::string& xml) {
    // Removes every style whose name ends in _Head, _Body, _Last or _Only, for example T3_Head.
    // This pattern needs style:name to be the first attribute of the tag.
    std::string out = std::regex_replace(
        xml, std::regex(R"re(<style:style style:name="[^"]*_(Head|Body|Last|Only)"[^>]*>[\s\S]*?</style:style>)re"),
        "");
    // Drops the first style name of every cell and keeps the attributes before it. The same step
    // runs on the original text too, so the comparison ignores which style each cell names.
    out = std::regex_replace(out, std::regex(R"((<table:table-cell[^>]*?) table:style-name="[^"]*")"), "$1");
    // Once the added styles are gone, an automatic-styles element may be left empty. Collapsing it
    // to the self-closing form makes it match an original that was written that way, as in the
    // third case.
    return std::regex_replace(out, std::regex("<office:automatic-styles></office:automatic-styles>"),
                              "<office:automatic-styles/>");
}

// A cell as Qt's ODF writer writes it.
std::string Cell(const std::string& style, const std::string& text) {
    // An empty style leaves the attribute out, which gives the cell with no style in the second
    // case.
    return "<table:table-cell" + (style.empty() ? std::string() : " table:style-name=\"" + style + "\"") +
           " office:value-type=\"string\"><text:p text:style-name=\"p1\">" + text + "</text:p></table:table-cell>";
}

std::string Row(const std::vector<std::string>& cells) {
    std::string row = "<table:table-row>";
    for (const std::string& cell : cells) row += cell;
    return row + "</table:table-row>";
}

// A table has a single column element, repeated columns times, and its rows are written after it
// in the given order.
std::string Table(const std::string& name, int columns, const std::vector<std::string>& rows) {
    std::string table = "<table:table table:style-name=\"" + name + "\"><table:table-column " +
                        "table:number-columns-repeated=\"" + std::to_string(columns) + "\"/>";
    for (const std::string& row : rows) table += row;
    return table + "</table:table>";
}

// The cell styles as Qt writes them: padding, and the border of the table's frame, none of its own.
const std::string kQtCellStyles =
    "<style:style style:name=\"T3\" style:family=\"table-cell\">\n"
    "   <style:table-cell-properties fo:border=\"0pt outset\" fo:padding-top=\"0.0208in\" "
    "fo:padding-left=\"0.0833in\" style:vertical-align=\"middle\"/>\n"
    "  </style:style>\n"
    "  <style:style style:name=\"T5\" style:family=\"table-cell\">"
    "<style:table-cell-properties fo:border-bottom=\"0.5pt solid #808080\" fo:padding=\"0.1in\"/>"
    "</style:style>"
    "<style:style style:name=\"T7\" style:family=\"table-cell\"/>";

// Text before and after the tables makes the comparison in WithoutRules also cover content outside
// any table.
std::string Content(const std::string& styles, const std::string& tables) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" office:version=\"1.2\">"
           "<office:font-face-decls/>" +
           styles + "<office:body><office:text><text:p>表1 两组比较</text:p>" + tables +
           "<text:p>注：</text:p></office:text></office:body></office:document-content>";
}

std::string Automatic(const std::string& styles) {
    return "<office:automatic-styles>" + styles + "</office:automatic-styles>";
}

// The first row becomes kHead, the last becomes kLast and any rows between become kBody. This
// holds whatever style each cell had, and it holds for each nested table separately.
TEST(OdtTableRules, EachRowOfEachTableGetsItsRules) {
    const std::string heads = Row({Cell("T3", "组别"), Cell("T3", "n"), Cell("T3", "均数±标准差")});
    const std::string first = Row({Cell("T3", "第1组"), Cell("T3", "10"), Cell("T3", "10.0000±2.0000")});
    const std::string second = Row({Cell("T3", "第2组"), Cell("T3", "10"), Cell("T3", "12.4000±2.0000")});
    const struct {
        const char* name;
        std::string content;
        std::vector<TableBorders> expected;
    } cases[] = {
        {"one table: heads, a middle row and the last row sharing one style",
         Content(Automatic(kQtCellStyles), Table("Table1", 3, {heads, first, second})),
         {{{kHead, kHead, kHead}, {kBody, kBody, kBody}, {kLast, kLast, kLast}}}},
        {"two tables, the second with cells of other styles and of none, two rows",
         Content(Automatic(kQtCellStyles), Table("Table1", 3, {heads, first, second}) + "<text:p>表2</text:p>" +
                                               Table("Table2", 2,
                                                     {Row({Cell("T5", "检验"), Cell("", "P")}),
                                                      Row({Cell("T7", "t 检验"), Cell("T3", "0.015")})})),
         {{{kHead, kHead, kHead}, {kBody, kBody, kBody}, {kLast, kLast, kLast}}, {{kHead, kHead}, {kLast, kLast}}}},
        {"a table of one row; the document had no automatic styles of its own",
         Content("<office:automatic-styles/>", Table("Table1", 2, {Row({Cell("T3", "a"), Cell("T3", "b")})})),
         {{{kOnly, kOnly}}}},
        {"a table inside a cell has rules of its own",
         Content(
             Automatic(kQtCellStyles),
             Table("Table1", 1,
                   {Row({Cell("T3", "a")}), Row({"<table:table-cell table:style-name=\"T3\">" +
                                                 Table("Table2", 1, {Row({Cell("T5", "b")}), Row({Cell("T5", "c")})}) +
                                                 "</table:table-cell>"})})),
         {{{kHead}, {kLast}}, {{kHead}, {kLast}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case checks two things: the borders each cell reads back, and that nothing else in
        // the document changed.
        const std::string ruled = WithThreeLineRules(c.content);
        EXPECT_EQ(TablesBorders(ruled), c.expected) << ruled;
        // The text of the cells and the rest of the document are as they were.
        EXPECT_EQ(WithoutRules(ruled), WithoutRules(c.content)) << ruled;
    }
}

// The new styles are built from T3. They keep its padding and alignment and lose its fo:border
// shorthand, which would otherwise set all four sides.
TEST(OdtTableRules, TheRuledStylesKeepTheCellsPaddingAndNoOtherBorder) {
    const std::string ruled = WithThreeLineRules(
        Content(Automatic(kQtCellStyles), Table("Table1", 1, {Row({Cell("T3", "a")}), Row({Cell("T3", "b")})})));
    const std::map<std::string, std::string> styles = CellStyles(ruled);
    ASSERT_TRUE(styles.contains("T3_Head")) << ruled;
    ASSERT_TRUE(styles.contains("T3_Last"));
    for (const char* name : {"T3_Head", "T3_Last"}) {
        const std::string& properties = styles.at(name);
        EXPECT_NE(properties.find("fo:padding-top=\"0.0208in\" fo:padding-left=\"0.0833in\" "
                                  "style:vertical-align=\"middle\""),
                  std::string::npos)
            << properties;
        EXPECT_EQ(properties.find("fo:border="), std::string::npos) << properties;
    }
    // The style the cells had stays for whatever else names it.
    EXPECT_NE(ruled.find("<style:style style:name=\"T3\" style:family=\"table-cell\">"), std::string::npos);
    // Five styles: T3, T5 and T7 as they were, plus T3_Head and T3_Last. Two rows give a head row
    // and a last row, and no body row.
    EXPECT_EQ(CellStyles(ruled).size(), 5u);
}

// Text with no complete table must come back unchanged. This covers the empty string, a fragment
// that is not ODF, and a cell tag cut off before its '>'.
TEST(OdtTableRules, TextWithoutTablesIsLeftAsItIs) {
    for (const std::string& text : {Content(Automatic(kQtCellStyles), "<text:p>a</text:p>"), std::string("<a>"),
                                    std::string(), std::string("<table:table><table:table-row><table:table-cell")}) {
        EXPECT_EQ(WithThreeLineRules(text), text);
    }
}

}  // namespace
}  // namespace vz
