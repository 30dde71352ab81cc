#include "exchange/cell_writing.h"

#include <charconv>
#include <cmath>

#include "core/number_text.h"

namespace vz::workbook {

bool NumberCellValue(std::string_view text, double& value) {
    if (!IsNumericText(text)) return false;
    // Most numbers are written plainly ("-12.5"): read those directly, without the general
    // reading's blank-free copy.
    const bool plain = text.find_first_not_of("+-.0123456789") == std::string_view::npos;
    const auto [end, ec] =
        plain ? std::from_chars(text.data(), text.data() + text.size(), value) : std::from_chars_result{};
    if (!plain || ec != std::errc() || end != text.data() + text.size()) value = ReadLeadingNumber(text);
    return std::isfinite(value);
}

}  // namespace vz::workbook
