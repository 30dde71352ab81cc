#include "exchange/group_clipboard.h"

#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "exchange/sheet_shape.h"

namespace vz {

std::string GroupClipboardText(const std::vector<std::string>& rows) {
    std::size_t size = 0;
    for (const std::string& row : rows) size += row.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& row : rows) text.append(row).append("\r\n");
    return text;
}

std::string GroupRowText(std::string_view line) {
    if (IsPlainTextForm(line)) return std::string(line);
    const std::optional<double> value = TryReadLeadingNumber(line);
    return value && std::isfinite(*value) ? PlainText(*value) : std::string();
}

void MakeGroupRows(CellColumn& cells, ExchangeProgress* progress) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (progress && k % kRowsPerProgressStep == 0 && progress->cancelled()) return;
        const std::string_view cell = cells.Text(k);
        // A row's text is at most a number's plain text, a few dozen characters: always held.
        if (!cell.empty() && !IsPlainTextForm(cell)) cells.Put(k, GroupRowText(cell));
    }
}

std::vector<std::string> ParseGroupClipboardText(std::string_view text, ExchangeProgress* progress) {
    if (progress) progress->StartStage(text.size());
    std::vector<std::string> rows;
    // Room for every line at once, and for the empty rows the entry grid keeps below the data: a
    // million rows are never moved, twice their size for a moment.
    std::size_t lines = 1;
    for (std::size_t k = 0; k < text.size(); ++k)
        if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'))) ++lines;
    rows.reserve(lines + kImportFillerRows);
    std::size_t kept = 0;  // rows up to and including the last line that held a number
    std::size_t start = 0;
    for (std::uint64_t read = 1; start <= text.size(); ++read) {
        if (progress && read % kRowsPerProgressStep == 0) {
            if (progress->cancelled()) return {};
            progress->SetDone(start);
            progress->SetRows(read);
        }
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        // Cells copied from a spreadsheet are separated by tabs: a row gives its first cell only,
        // so two columns are never run together into one number ("12.5<tab>14.2" is not 12.514).
        std::string_view line = text.substr(start, end - start);
        line = line.substr(0, line.find('\t'));
        std::string row = GroupRowText(line);
        if (!row.empty()) {
            rows.push_back(std::move(row));
            kept = rows.size();
        } else if (!rows.empty()) {
            rows.emplace_back();  // a gap between numbers, unless no number follows
        }
        if (end == text.size()) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    rows.resize(kept);
    if (rows.capacity() > kept + kept / 8 + kImportFillerRows) rows.shrink_to_fit();  // many lines without a number
    if (progress) {
        progress->SetDone(text.size());
        progress->SetRows(rows.size());
    }
    return rows;
}

}  // namespace vz
