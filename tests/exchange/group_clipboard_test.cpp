/*
 * Tests how one data group's rows travel through the clipboard and through imported spreadsheet
 * cells. GroupClipboardText ends each row with CR LF, and ParseGroupClipboardText reads back the
 * leading number of each line. GroupRowText and MakeGroupRows turn a single cell, or a whole
 * CellColumn in place, into the row that a pasted line would give. An ExchangeProgress passed to a
 * paste counts lines and bytes. One cancelled beforehand makes a paste return nothing and leaves a
 * column untouched.
 */
#include "exchange/group_clipboard.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Rows = std::vector<std::string>;

TEST(GroupClipboard, CopyEndsEveryRowWithCrLfAndKeepsEmptyRows) {
    EXPECT_EQ(GroupClipboardText({"1.5", "2", "", ""}), "1.5\r\n2\r\n\r\n\r\n");
    EXPECT_EQ(GroupClipboardText({}), "");
    // A list of 1.5, 2 and 13 empty rows: the two values and 13 further line breaks.
    Rows with_filler = {"1.5", "2"};
    with_filler.resize(15);
    std::string expected = "1.5\r\n2\r\n";
    for (int i = 0; i < 13; ++i) expected += "\r\n";
    EXPECT_EQ(GroupClipboardText(with_filler), expected);
}

TEST(GroupClipboard, PasteReadsEachLinesLeadingNumber) {
    const struct {
        const char* name;
        const char* text;
        Rows rows;
    } cases[] = {
        {"spreadsheet column with a header and gaps",
         "Group A\r\n12.5\r\n0\r\n-3\r\nabc\r\n\r\n7\r\n\r\n\r\n",
         {"12.5", "0", "-3", "", "", "7"}},
        {"trailing zeros go", "3.50\r\n", {"3.5"}},
        {"exponent form", "1e3", {"1000"}},
        {"units after the number", "12kg\r\n", {"12"}},
        {"blanks inside a number", "1 234\r\n", {"1234"}},
        {"plus sign and bare point", "+.5\r\n-.25", {"0.5", "-0.25"}},
        {"very small and very large", "0.00001\r\n1e16", {"1E-05", "1E+16"}},
        {"line feeds alone", "1\n2\n\n3\n", {"1", "2", "", "3"}},
        {"carriage returns alone", "1\r2\r", {"1", "2"}},
        {"no number at all", "NA\r\nabc\r\n", {}},
        {"empty clipboard", "", {}},
        {"overflowing value is not a number", "1\r\n1e999\r\n2", {"1", "", "2"}},
        {"negative zero", "-0", {"0"}},
        {"two spreadsheet columns: the first cell of each row",
         "12.5\t14.2\r\n3\t4\r\n\t9\r\n5",
         {"12.5", "3", "", "5"}},
        {"sixteen digits round to fifteen", "0.1234567890123456", {"0.123456789012346"}},
    };
    // The case name is streamed after the check so that a failure says which case broke.
    for (const auto& c : cases) EXPECT_EQ(ParseGroupClipboardText(c.text), c.rows) << c.name;
}

TEST(GroupClipboard, CopyThenPasteGivesTheSameValuesInOrder) {
    Rows group = {"1.5", "-2", "0", "", "1000000.1234", "abc", "7"};
    // Padding to 20 adds 13 empty rows that the expected result lacks, so trailing filler is not
    // pasted back, while the inner empty row and "abc" (read as empty) keep their places.
    group.resize(20);
    EXPECT_EQ(ParseGroupClipboardText(GroupClipboardText(group)),
              (Rows{"1.5", "-2", "0", "", "1000000.1234", "", "7"}));
}

TEST(GroupClipboard, AnImportedCellBecomesTheRowAPastedLineWould) {
    const struct {
        const char* cell;
        const char* row;
    } cases[] = {
        {"3*", "3"},        {"13*", "13"},   {"12kg", "12"},         {" 1 234 ", "1234"}, {"-0.5", "-0.5"},
        {"1E-05", "1E-05"}, {"3.50", "3.5"}, {"第1组", ""},          {"TRUE", ""},        {"#DIV/0!", ""},
        {"", ""},           {"abc", ""},     {"2024-01-06", "2024"},  // a date in a column of values reads as its year,
                                                                      // as pasted
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GroupRowText(c.cell), c.row) << c.cell;
        // Each cell sits between "1" and "2", so the middle line must give exactly the row
        // GroupRowText gives, even when that row is empty, and the paste must still have three
        // rows.
        EXPECT_EQ(ParseGroupClipboardText(std::string("1\r\n") + c.cell + "\r\n2"), (Rows{"1", c.row, "2"})) << c.cell;
    }
    // A whole column, every row alike and in its place (the groups stay paired row by row).
    CellColumn cells = CellColumn::Of({"第1组", "1", "2", "3*", "", "x", "13*", ""});
    // The column keeps all 8 rows: cells that are not numbers become empty rather than being
    // removed, which keeps the groups paired row by row.
    MakeGroupRows(cells);
    EXPECT_EQ(cells.Texts(), (Rows{"", "1", "2", "3", "", "", "13", ""}));
}

TEST(GroupClipboard, APasteCountsItsLinesAndStopsWhenCancelled) {
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += std::to_string(i) + "\r\n";
    ExchangeProgress progress;
    EXPECT_EQ(ParseGroupClipboardText(text, &progress).size(), 100'000u);
    EXPECT_EQ(progress.rows(), 100'000u);
    // done and total count bytes of the pasted text, while rows counts lines, so a finished paste
    // has done equal to total equal to text.size().
    EXPECT_EQ(progress.done(), text.size());
    EXPECT_EQ(progress.total(), text.size());

    ExchangeProgress cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(ParseGroupClipboardText(text, &cancelled).empty());
    CellColumn cells = CellColumn::Of(Rows(100'000, "3*"));
    // The progress was cancelled before the call, so no row is rewritten.
    MakeGroupRows(cells, &cancelled);
    EXPECT_EQ(cells.Text(0), "3*");  // left as it was: the import is dropped
}

}  // namespace
}  // namespace vz
