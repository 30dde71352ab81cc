/*
 * Cuts trimmed fields out of table rows and shows numeric texts with two decimals.
 */
#include "core/critical_table.h"

#include <cstdio>

#include "core/number_text.h"

namespace vz {

std::string TableField(std::string_view item, int first, int count) {
    // first counts from 1. A bad position or width gives the empty text, and a width past the end
    // is cut short.
    if (first < 1 || count < 1 || static_cast<std::size_t>(first) > item.size()) return {};
    std::string_view field = item.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    return std::string(field);
}

std::string RenderTwoDecimals(std::string_view text) {
    // Other text passes through unchanged.
    if (!IsNumericText(text)) return std::string(text);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", ReadLeadingNumber(text));
    return buf;
}

}  // namespace vz
