/*
 * Computes average ranks in two ways: doubles by sorting an index array, and 64-bit integers by an
 * LSD radix sort on sign-flipped keys that asks the cancel check every kCancelStride values. Both
 * then walk the sorted order once. Each run of equal values gets the mean of the ranks it spans,
 * and each run adds t³ − t to tie_sum. So the same values give the same Ranking either way.
 */
#include "stats/ranks.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vz {

Ranking AverageRanks(std::span<const double> values) {
    const std::size_t n = values.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices rather than values keeps each rank tied to its original position; std::sort
    // is not stable, but tied values all receive one shared rank, so their order among themselves
    // does not matter.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    Ranking out;
    out.ranks.resize(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && values[order[j]] == values[order[i]]) ++j;
        // Positions i .. j − 1 (ranks i + 1 .. j) share the mean rank.
        const double rank = (static_cast<double>(i + 1) + static_cast<double>(j)) / 2;
        // For {5, 3, 5}: the 3 alone spans position 0 and gets (1 + 1)/2 = 1, the two 5s span
        // positions 1 and 2 and both get (2 + 3)/2 = 2.5, and tie_sum gains 2³ − 2 = 6.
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

namespace {

struct KeyedValue {
    std::uint64_t key;  // the value with its sign bit flipped: unsigned order is signed order
    std::size_t index;
};

bool StopAt(std::size_t i, const CancelCheck& cancelled) { return i % kCancelStride == 0 && cancelled && cancelled(); }

}  // namespace

std::optional<Ranking> AverageRanksCancellable(std::span<const std::int64_t> values, const CancelCheck& cancelled) {
    const std::size_t n = values.size();
    constexpr int kDigits = 8;  // eight 8-bit digits, least significant first
    std::vector<KeyedValue> items(n), scratch(n);
    std::array<std::array<std::size_t, 256>, kDigits> counts{};
    for (std::size_t i = 0; i < n; ++i) {
        if (StopAt(i, cancelled)) return std::nullopt;
        // Flipping the top bit maps the signed range onto 0 .. 2^64 − 1 in the same order: −1
        // becomes 0x7FFF…F and 0 becomes 0x8000…0, so the unsigned digit sort puts negatives
        // first.
        const std::uint64_t key = static_cast<std::uint64_t>(values[i]) ^ (std::uint64_t{1} << 63);
        items[i] = {key, i};
        // All eight digit histograms are gathered in this single read of the values, so each later
        // pass only needs its prefix sums.
        for (int d = 0; d < kDigits; ++d) ++counts[d][(key >> (8 * d)) & 0xFF];
    }
    // Stable counting sorts digit by digit; a digit every value shares needs no pass.
    for (int d = 0; d < kDigits && n > 0; ++d) {
        const int shift = 8 * d;
        // When the first item's bucket holds all n items, every key has this digit, and the pass
        // would leave the order unchanged.
        if (counts[d][(items[0].key >> shift) & 0xFF] == n) continue;
        std::array<std::size_t, 256> start{};
        // Exclusive prefix sums: start[b] is the first output slot for digit b, after all items
        // with smaller digits.
        for (std::size_t b = 1; b < 256; ++b) start[b] = start[b - 1] + counts[d][b - 1];
        for (std::size_t i = 0; i < n; ++i) {
            if (StopAt(i, cancelled)) return std::nullopt;
            // Scattering in input order keeps items with equal digits in their previous order;
            // this stability is what carries the less significant passes into the final order.
            scratch[start[(items[i].key >> shift) & 0xFF]++] = items[i];
        }
        items.swap(scratch);
    }
    Ranking out;
    out.ranks.resize(n);
    std::size_t next_check = 0;
    for (std::size_t i = 0; i < n;) {
        // The walk advances by whole runs, so i can jump over multiples of kCancelStride; a moving
        // threshold still checks at least once per stride.
        if (i >= next_check) {
            if (cancelled && cancelled()) return std::nullopt;
            next_check = i + kCancelStride;
        }
        std::size_t j = i + 1;
        while (j < n && items[j].key == items[i].key) ++j;
        const double rank = (static_cast<double>(i + 1) + static_cast<double>(j)) / 2;
        for (std::size_t k = i; k < j; ++k) out.ranks[items[k].index] = rank;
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
