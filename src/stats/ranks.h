#pragma once
// Ranks of a sample with ties given their average rank, as every rank test uses them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "stats/exact_figures.h"

namespace vz {

struct Ranking {
    std::vector<double> ranks;  // ranks[i] is the rank of values[i], 1 .. n; ties share their mean rank
    double tie_sum = 0;         // Σ (t³ − t) over the groups of t tied values (0 without ties)
    bool has_ties = false;
};

// The average ranks of the values (no NaN among them). O(n log n).
Ranking AverageRanks(std::span<const double> values);

// The same ranks of whole numbers (entered values in ten-thousandths, which a double cannot always
// hold exactly), by a radix sort: O(n), for the million-row lists ranked on a worker thread.
// `cancelled` (may be empty) is consulted every few thousand values; nullopt when it said stop.
std::optional<Ranking> AverageRanksCancellable(std::span<const std::int64_t> values, const CancelCheck& cancelled);

}  // namespace vz
