/*
 * Writes entered data as escaped, line-based text and reads it back strictly. Writer collects
 * lines and passes them to the sink in pieces of about 64 KiB; once the sink refuses, it stops
 * calling it. Reader splits the text at line feeds and parses keyword lines and escaped lines.
 * Writing and reading follow the same fixed order. Any mismatch, including the final window check
 * against the list lengths, makes the read return nullopt.
 */
#include "entry/entered_data_text.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace vz {

namespace {

constexpr std::string_view kHeader = "Vizezuv recovery 1";
constexpr std::string_view kEnd = "end";
constexpr std::size_t kFlushBytes = 64 * 1024;
// The largest window offset a grid takes (EntryGridModel keeps its offsets below it).
constexpr long long kLargestOffset = 1'000'000'000;
// A row is a number as typed, pasted or imported; a longer line was not written by the program.
constexpr std::size_t kLongestRow = 64 * 1024;

// Collects the text and hands it on in pieces of about kFlushBytes.
class Writer {
public:
    // Only a reference to the sink is kept, so the sink must outlive the writer.
    explicit Writer(const TextSink& sink) : sink_(sink) { buffer_.reserve(kFlushBytes + 1024); }

    void Line(std::string_view text) {
        buffer_.append(text);
        buffer_.push_back('\n');
        // One line longer than the threshold still goes out whole, so a piece can exceed
        // kFlushBytes.
        Spill();
    }
    // Each text stays on one line. For example, a box holding 1\2 is written as 1\\2, and a line
    // feed is written as \n.
    void EscapedLine(std::string_view text) {
        for (const char c : text) {
            switch (c) {
                case '\\':
                    buffer_.append("\\\\");
                    break;
                case '\n':
                    buffer_.append("\\n");
                    break;
                case '\r':
                    buffer_.append("\\r");
                    break;
                default:
                    buffer_.push_back(c);
            }
        }
        buffer_.push_back('\n');
        Spill();
    }
    bool Finish() {
        // The last partial piece is handed over here. The result is false if this call or any
        // earlier one was refused.
        if (ok_ && !buffer_.empty()) ok_ = sink_(buffer_);
        buffer_.clear();
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    void Spill() {
        // Once the sink has refused, nothing more is sent.
        if (buffer_.size() < kFlushBytes || !ok_) return;
        ok_ = sink_(buffer_);
        buffer_.clear();
    }

    const TextSink& sink_;
    std::string buffer_;
    bool ok_ = true;
};

template <std::size_t N>
void WriteBoxes(Writer& out, std::string_view name, const std::array<std::string, N>& boxes) {
    out.Line("boxes " + std::string(name) + " " + std::to_string(N));
    for (const std::string& text : boxes) out.EscapedLine(text);
}

// Reads the text line by line.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> Line() {
        const std::size_t end = rest_.find('\n');
        // A final line with no line feed after it is never returned, so a text missing its last
        // line break fails the read.
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return line;
    }
    std::optional<std::string> EscapedLine() {
        const auto line = Line();
        if (!line) return std::nullopt;
        std::string text;
        text.reserve(line->size());
        for (std::size_t i = 0; i < line->size(); ++i) {
            const char c = (*line)[i];
            // The writer always escapes carriage returns, so a raw one cannot come from it.
            if (c == '\r') return std::nullopt;
            if (c != '\\') {
                text.push_back(c);
                continue;
            }
            // A backslash at the end of a line has nothing to escape.
            if (++i == line->size()) return std::nullopt;
            switch ((*line)[i]) {
                case '\\':
                    text.push_back('\\');
                    break;
                case 'n':
                    text.push_back('\n');
                    break;
                case 'r':
                    text.push_back('\r');
                    break;
                default:
                    return std::nullopt;
            }
        }
        return text;
    }
    // A line of `words` blank-separated words, the first being `keyword`; the others as numbers.
    std::optional<std::vector<long long>> Numbers(std::string_view keyword, std::size_t count) {
        const auto line = Line();
        // The keyword must be followed by exactly one space. For example, "boxes Text4 6" matches
        // the keyword "boxes Text4" with a count of 1.
        if (!line || !line->starts_with(keyword) || line->size() == keyword.size() || (*line)[keyword.size()] != ' ')
            return std::nullopt;
        std::string_view rest = line->substr(keyword.size() + 1);
        std::vector<long long> numbers;
        while (numbers.size() < count) {
            long long n = 0;
            // from_chars takes an optional "-" but no "+" and no leading blank, so a doubled space
            // fails here. For example, "window 0 3 5" gives {0, 3, 5}.
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            if (error != std::errc() || end == rest.data()) return std::nullopt;
            numbers.push_back(n);
            rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
            if (numbers.size() < count) {
                if (rest.empty() || rest.front() != ' ') return std::nullopt;
                rest.remove_prefix(1);
            }
        }
        // Anything after the last expected number rejects the line.
        if (!rest.empty()) return std::nullopt;
        return numbers;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

template <std::size_t N>
bool ReadBoxes(Reader& in, std::string_view name, std::array<std::string, N>& boxes) {
    const auto count = in.Numbers("boxes " + std::string(name), 1);
    // The stored count must equal the array's fixed size, so a file written with a different
    // number of boxes is refused.
    if (!count || (*count)[0] != static_cast<long long>(N)) return false;
    for (std::string& box : boxes) {
        auto text = in.EscapedLine();
        if (!text) return false;
        box = std::move(*text);
    }
    return true;
}

}  // namespace

bool WriteEnteredDataText(const EnteredData& data, const TextSink& sink) {
    Writer out(sink);
    out.Line(kHeader);
    out.Line("method " + std::to_string(data.method));
    for (std::size_t w = 0; w < data.windows.size(); ++w)
        out.Line("window " + std::to_string(w) + " " + std::to_string(data.windows[w].offset) + " " +
                 std::to_string(data.windows[w].max_offset));
    WriteBoxes(out, "Text4", data.two_sample_boxes);
    WriteBoxes(out, "Text41", data.anova_boxes);
    WriteBoxes(out, "Text11", data.fourfold_boxes);
    WriteBoxes(out, "Text111", data.rxc_boxes);
    WriteBoxes(out, "Text12", data.graded_boxes);
    // After a refusal, groups and rows are skipped; Finish still reports the failure.
    for (std::size_t g = 0; g < EnteredData::kGroups && out.ok(); ++g) {
        const SampleRows& rows = data.groups[g];
        out.Line("group " + std::to_string(g + 1) + " " + std::to_string(rows.size()));
        rows.ForEachText([&](std::string_view text) {
            if (out.ok()) out.EscapedLine(text);
        });
    }
    out.Line(kEnd);
    return out.Finish();
}

std::optional<EnteredData> ReadEnteredDataText(std::string_view text, int method_count) {
    Reader in(text);
    EnteredData data;
    // A missing line is nullopt, which never equals the header.
    if (in.Line() != kHeader) return std::nullopt;
    const auto method = in.Numbers("method", 1);
    // The method is checked against the caller's range before it is narrowed to int.
    if (!method || (*method)[0] < 0 || (*method)[0] >= method_count) return std::nullopt;
    data.method = static_cast<int>((*method)[0]);
    for (std::size_t w = 0; w < data.windows.size(); ++w) {
        const auto window = in.Numbers("window", 3);
        if (!window) return std::nullopt;
        const long long grid = (*window)[0], offset = (*window)[1], max_offset = (*window)[2];
        // The grid number must match the line's position. The offset must satisfy 0 ≤ offset ≤
        // max_offset ≤ 1e9, so both values fit the int casts below.
        if (grid != static_cast<long long>(w) || offset < 0 || offset > max_offset || max_offset > kLargestOffset)
            return std::nullopt;
        data.windows[w] = {static_cast<int>(offset), static_cast<int>(max_offset)};
    }
    if (!ReadBoxes(in, "Text4", data.two_sample_boxes) || !ReadBoxes(in, "Text41", data.anova_boxes) ||
        !ReadBoxes(in, "Text11", data.fourfold_boxes) || !ReadBoxes(in, "Text111", data.rxc_boxes) ||
        !ReadBoxes(in, "Text12", data.graded_boxes))
        return std::nullopt;
    for (std::size_t g = 0; g < EnteredData::kGroups; ++g) {
        const auto group = in.Numbers("group", 2);
        // The group number must run 1 to 5 in order. The row count must not be negative, and
        // exactly that many escaped lines follow.
        if (!group || (*group)[0] != static_cast<long long>(g + 1) || (*group)[1] < 0) return std::nullopt;
        std::vector<std::string> rows;
        for (long long k = 0; k < (*group)[1]; ++k) {
            auto row = in.EscapedLine();
            // The length limit applies to the unescaped text.
            if (!row || row->size() > kLongestRow) return std::nullopt;
            rows.push_back(std::move(*row));
        }
        data.groups[g] = SampleRows::FromTexts(std::move(rows));
    }
    // The end line must be the last thing in the text; trailing bytes reject it.
    if (in.Line() != kEnd || !in.AtEnd()) return std::nullopt;
    // A grid's window never reaches past its longest list (the grid would need the missing rows).
    const std::size_t longest_two = std::max(data.groups[0].size(), data.groups[1].size());
    const std::size_t longest_three = std::max({data.groups[2].size(), data.groups[3].size(), data.groups[4].size()});
    // For example, a two-group window with max_offset 12 is refused when both of its lists hold
    // only 10 rows.
    if (static_cast<std::size_t>(data.windows[0].max_offset) > longest_two ||
        static_cast<std::size_t>(data.windows[1].max_offset) > longest_three)
        return std::nullopt;
    return data;
}

}  // namespace vz
