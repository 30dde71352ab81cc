// Any clipboard text pasted into a group: the rows must begin and end with a number, and every
// row is a number's plain text or empty. A paste followed on a progress gives the same rows, and
// the same lines imported as the cells of a column (held as strings or as a reader holds them)
// give the same row in every line's place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "exchange/group_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rows = vz::ParseGroupClipboardText(text);
    if (!rows.empty() && (rows.front().empty() || rows.back().empty())) std::abort();
    for (const std::string& row : rows)
        if (!row.empty() && !vz::IsNumericText(row)) std::abort();

    vz::ExchangeProgress progress;
    if (vz::ParseGroupClipboardText(text, &progress) != rows) std::abort();

    // The text's lines (line feeds only, no tabs) as the cells of an imported column.
    std::vector<std::string> cells;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        cells.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const bool plain_lines = text.find_first_of("\r\t") == std::string_view::npos;
    // The same cells as a workbook reader holds them.
    vz::CellColumn column = vz::CellColumn::Of(cells);
    vz::MakeGroupRows(column, &progress);
    const std::vector<std::string> imported = column.Texts();
    std::size_t first = 0;
    while (first < imported.size() && imported[first].empty()) ++first;
    for (std::size_t k = 0; k < imported.size(); ++k) {
        if (!imported[k].empty() && !vz::IsNumericText(imported[k])) std::abort();
        // Where the paste kept the line, the import holds the same row.
        if (plain_lines && k >= first && k - first < rows.size() && imported[k] != rows[k - first]) std::abort();
    }
    return 0;
}
