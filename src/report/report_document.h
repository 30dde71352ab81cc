#pragma once
// The results report as a document model: what the report pane shows, what is copied and what is
// saved, independent of any widget. A method's report is built from its exact results by a pure
// function; the writers (report_writers.h) turn the model into HTML, tab-separated or plain text.

#include <string>
#include <vector>

#include "report/report_language.h"

namespace vz {

// A piece of text in one style. Statistical symbols (t, F, P, χ², ν, n, r ...) are set in italics;
// subscripts and superscripts are small, as in "t′" or "χ²".
struct TextRun {
    enum class Shift { kNone, kSubscript, kSuperscript };
    std::string text;
    bool italic = false;
    Shift shift = Shift::kNone;
    bool operator==(const TextRun&) const = default;
};

// A line of text in runs; an empty line has no runs.
struct RichText {
    std::vector<TextRun> runs;

    RichText() = default;
    // Plain upright text.
    RichText(std::string plain);  // NOLINT(google-explicit-constructor): plain text is the common case
    RichText(const char* plain);  // NOLINT(google-explicit-constructor)

    RichText& Plain(std::string text);
    RichText& Italic(std::string text);
    RichText& Sub(std::string text);
    RichText& Super(std::string text);
    RichText& Append(const RichText& more);

    // The text without its styles.
    std::string PlainText() const;
    bool empty() const { return runs.empty(); }
    bool operator==(const RichText&) const = default;
};

// A three-line table (三线表): a top rule, a rule under the column heads, a bottom rule, no vertical
// rules. Every row has as many cells as there are heads.
struct ReportTable {
    std::string title;  // "表1  ..." above the table
    std::vector<RichText> heads;
    std::vector<std::vector<RichText>> rows;
    std::vector<RichText> notes;  // lines under the bottom rule ("注：...")
    bool operator==(const ReportTable&) const = default;
};

// The report of one method. Parts that need ranked or exact work may still be computing: they are
// listed as pending and shown as "计算中…" until they arrive.
struct ReportDocument {
    ReportLanguage language = ReportLanguage::kChinese;  // of its texts and of the writers' section titles
    std::string heading;                                 // the method, e.g. "两样本 t 检验"
    std::vector<ReportTable> tables;                     // the data table, then the tests table
    std::vector<RichText> checks;                        // checks of the assumptions with a plain recommendation
    RichText paragraph;                                  // "结果描述" ("Results"): ready to paste into a manuscript
    bool pending = false;                                // some part is still being computed
    std::string empty_reason;  // when nothing can be reported yet: why (e.g. "请输入数据")
    bool operator==(const ReportDocument&) const = default;
};

}  // namespace vz
