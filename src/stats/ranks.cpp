#include "stats/ranks.h"

#include <algorithm>
#include <numeric>

namespace vz {

Ranking AverageRanks(std::span<const double> values) {
    const std::size_t n = values.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    Ranking out;
    out.ranks.resize(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && values[order[j]] == values[order[i]]) ++j;
        // Positions i .. j − 1 (ranks i + 1 .. j) share the mean rank.
        const double rank = (static_cast<double>(i + 1) + static_cast<double>(j)) / 2;
        for (std::size_t k = i; k < j; ++k) out.ranks[order[k]] = rank;
        const double t = static_cast<double>(j - i);
        if (t > 1) {
            out.tie_sum += t * t * t - t;
            out.has_ties = true;
        }
        i = j;
    }
    return out;
}

}  // namespace vz
