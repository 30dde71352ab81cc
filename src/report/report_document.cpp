/*
 * Builds styled report lines as runs. Every styling method goes through one helper that drops
 * empty text and merges a run into the line's last run when italic and shift match, so lines
 * compare equal by value.
 */
#include "report/report_document.h"

#include <utility>

namespace vz {

// Goes through Plain, so an empty string gives a line with no runs, which empty() reports as
// empty.
RichText::RichText(std::string plain) { Plain(std::move(plain)); }
RichText::RichText(const char* plain) : RichText(std::string(plain)) {}

namespace {

RichText& AddRun(RichText& line, std::string text, bool italic, TextRun::Shift shift) {
    if (text.empty()) return line;
    // Neighbouring runs of one style join, so equal texts compare equal however they were built.
    if (!line.runs.empty() && line.runs.back().italic == italic && line.runs.back().shift == shift) {
        line.runs.back().text += text;
    } else {
        line.runs.push_back({std::move(text), italic, shift});
    }
    return line;
}

}  // namespace

RichText& RichText::Plain(std::string text) { return AddRun(*this, std::move(text), false, TextRun::Shift::kNone); }
RichText& RichText::Italic(std::string text) { return AddRun(*this, std::move(text), true, TextRun::Shift::kNone); }
RichText& RichText::Sub(std::string text) { return AddRun(*this, std::move(text), false, TextRun::Shift::kSubscript); }
RichText& RichText::Super(std::string text) {
    return AddRun(*this, std::move(text), false, TextRun::Shift::kSuperscript);
}

// Each run passes through AddRun, so the first appended run joins this line's last run when their
// styles match.
RichText& RichText::Append(const RichText& more) {
    for (const TextRun& run : more.runs) AddRun(*this, run.text, run.italic, run.shift);
    return *this;
}

std::string RichText::PlainText() const {
    std::string out;
    for (const TextRun& run : runs) out += run.text;
    return out;
}

}  // namespace vz
