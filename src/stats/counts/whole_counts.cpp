/*
 * Turns typed grid values, as doubles or as Fixed4, into non-negative whole counts no larger than
 * kLargestWholeCount; a list converts only if every value does.
 */
#include "stats/counts/whole_counts.h"

#include <cmath>

namespace vz {

std::optional<std::int64_t> WholeCount(double value) {
    // The negated comparison also rejects NaN, and trunc rejects fractions: 2.5 truncates to 2,
    // which differs, so nullopt.
    if (!(value >= 0) || value > static_cast<double>(kLargestWholeCount) || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> WholeCount(Fixed4 value) {
    // A raw value that is not a multiple of kScale holds a fraction.
    if (value.raw() < 0 || value.raw() % Fixed4::kScale != 0) return std::nullopt;
    const std::int64_t count = value.raw() / Fixed4::kScale;
    if (count > kLargestWholeCount) return std::nullopt;
    return count;
}

std::optional<std::vector<std::int64_t>> WholeCounts(std::span<const double> values) {
    std::vector<std::int64_t> counts;
    counts.reserve(values.size());
    for (const double v : values) {
        const std::optional<std::int64_t> count = WholeCount(v);
        // The first value that fails discards the whole list.
        if (!count) return std::nullopt;
        counts.push_back(*count);
    }
    return counts;
}

}  // namespace vz
