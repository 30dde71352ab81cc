#pragma once
// Ranks of a sample with ties given their average rank, as every rank test uses them.

#include <span>
#include <vector>

namespace vz {

struct Ranking {
    std::vector<double> ranks;  // ranks[i] is the rank of values[i], 1 .. n; ties share their mean rank
    double tie_sum = 0;         // Σ (t³ − t) over the groups of t tied values (0 without ties)
    bool has_ties = false;
};

// The average ranks of the values (no NaN among them). O(n log n).
Ranking AverageRanks(std::span<const double> values);

}  // namespace vz
