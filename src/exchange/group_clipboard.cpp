#include "exchange/group_clipboard.h"

#include <cmath>
#include <optional>

#include "core/number_text.h"

namespace vz {

std::string GroupClipboardText(const std::vector<std::string>& rows) {
    std::size_t size = 0;
    for (const std::string& row : rows) size += row.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& row : rows) text.append(row).append("\r\n");
    return text;
}

std::vector<std::string> ParseGroupClipboardText(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t kept = 0;  // rows up to and including the last line that held a number
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        // Cells copied from a spreadsheet are separated by tabs: a row gives its first cell only,
        // so two columns are never run together into one number ("12.5<tab>14.2" is not 12.514).
        std::string_view line = text.substr(start, end - start);
        line = line.substr(0, line.find('\t'));
        const std::optional<double> value = IsPlainTextForm(line) ? std::optional(0.0) : TryReadLeadingNumber(line);
        if (value && std::isfinite(*value)) {
            rows.push_back(IsPlainTextForm(line) ? std::string(line) : PlainText(*value));
            kept = rows.size();
        } else if (!rows.empty()) {
            rows.emplace_back();  // a gap between numbers, unless no number follows
        }
        if (end == text.size()) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    rows.resize(kept);
    return rows;
}

}  // namespace vz
