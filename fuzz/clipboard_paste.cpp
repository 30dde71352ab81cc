// Any clipboard text pasted into a group: the rows must begin and end with a number, and every
// row is a number's plain text or empty.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/number_text.h"
#include "exchange/group_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto rows = vz::ParseGroupClipboardText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!rows.empty() && (rows.front().empty() || rows.back().empty())) std::abort();
    for (const std::string& row : rows)
        if (!row.empty() && !vz::IsNumericText(row)) std::abort();
    return 0;
}
