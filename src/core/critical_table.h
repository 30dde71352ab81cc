#pragma once
// What the stored critical-value tables of the F and q tests share: the pair of critical values
// of a row, reading a field of a table item by its character positions, and the two-decimal
// rendering of a critical value.

#include <string>
#include <string_view>

namespace vz {

// The critical values of one table row for the levels 0.05 and 0.01, as the panels show them.
struct CriticalTexts {
    std::string c05;
    std::string c01;
    bool operator==(const CriticalTexts&) const = default;
};

// Characters first .. first + count − 1 of a table item (counted from 1), trimmed of blanks; the
// part beyond the end of the item reads as missing.
std::string TableField(std::string_view item, int first, int count);

// A numeric text rendered with exactly two decimals ("199.5" -> "199.50", "9.5500" -> "9.55");
// a text that is not a number stays as it is. The tables hold no value with a third decimal
// other than 0, so no rounding rule ever comes into play.
std::string RenderTwoDecimals(std::string_view text);

}  // namespace vz
