#pragma once
// What the critical-value tables of the t, F and q tests share: the critical values of a row as
// the panels show them, and the rule that picks the row for a number of degrees of freedom.

#include <cmath>
#include <limits>
#include <span>
#include <string>

namespace vz {

// The critical values of one F or q table row for the levels 0.05 and 0.01, as the panels show them.
struct CriticalTexts {
    std::string c05;
    std::string c01;
    bool operator==(const CriticalTexts&) const = default;
};

// The three two-sided critical values of a t table row, as the table writes them.
struct TCriticalTexts {
    std::string c05;
    std::string c01;
    std::string c001;
    bool operator==(const TCriticalTexts&) const = default;
};

// The df of the last row of every table, the one printed as "∝".
inline constexpr double kInfiniteDf = std::numeric_limits<double>::infinity();

// The row of a critical-value table that applies to df. The rows rise in df and the last one is
// the infinity row.
// - A df between two tabulated ones, fractional or whole, takes the row of the largest tabulated
//   df not above it (t: df 45 the row of 40, df 1.5 that of 1); a tabulated df takes its own row
//   (t: df 1000 the row of 1000).
// - A df above the largest finite one takes the infinity row (t: above 1000; F, q: above 120).
// - A df below the first row, and NaN, find no row: nullptr.
template <typename Row>
const Row* RowForDf(std::span<const Row> rows, double df) {
    if (std::isnan(df)) return nullptr;
    if (df > rows[rows.size() - 2].df) return &rows.back();
    const Row* found = nullptr;
    for (const Row& row : rows) {
        if (row.df > df) break;
        found = &row;
    }
    return found;
}

}  // namespace vz
