#pragma once
// What the report tests share: the plain texts of a document's tables, checks and paragraph, and
// the lists of the entry grids filled as a user types them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/sample_list.h"
#include "report/report_document.h"
#include "report/report_writers.h"

namespace vz {

using TextRows = std::vector<std::vector<std::string>>;

inline std::vector<std::string> PlainCells(const std::vector<RichText>& cells) {
    std::vector<std::string> out;
    for (const RichText& cell : cells) out.push_back(cell.PlainText());
    return out;
}

// The heads followed by the rows of a table, as plain texts.
inline TextRows PlainTable(const ReportTable& table) {
    TextRows out = {PlainCells(table.heads)};
    for (const auto& row : table.rows) out.push_back(PlainCells(row));
    return out;
}

inline std::vector<std::string> PlainChecks(const ReportDocument& doc) { return PlainCells(doc.checks); }

// The runs of a text that are set in italics, in order.
inline std::vector<std::string> ItalicRuns(const RichText& text) {
    std::vector<std::string> out;
    for (const TextRun& run : text.runs) {
        if (run.italic) out.push_back(run.text);
    }
    return out;
}

// No NaN leaks into the written report, and no cell is left without a figure where one belongs:
// every writer's text is free of "nan" and "inf".
inline void ExpectNoNumberLeaks(const ReportDocument& doc) {
    const std::string text = ReportPlainText(doc);
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

inline void Fill(SampleList& list, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) list.Append(t);
}

}  // namespace vz
