#include "stats/order_statistics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vz {
namespace {

// Doubles compare as their sort keys do: the bit pattern with the sign bit set for non-negative
// values and every bit inverted for negative ones.
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
std::uint64_t SortKey(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}
double ValueOfKey(std::uint64_t key) { return std::bit_cast<double>((key & kSignBit) != 0 ? key & ~kSignBit : ~key); }

constexpr int kDigitBits = 11;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
constexpr int kPasses = (64 + kDigitBits - 1) / kDigitBits;
// Below this size a comparison sort is as quick as the passes of the radix sort.
constexpr std::size_t kRadixThreshold = 2048;

std::size_t Digit(std::uint64_t key, int pass) {
    return static_cast<std::size_t>((key >> (pass * kDigitBits)) & (kBuckets - 1));
}

// Least-significant-digit radix sort of the keys; passes in which every key has the same digit
// are skipped (the sign, the exponent and the leading mantissa bits of data on one scale).
bool RadixSort(std::vector<std::uint64_t>& keys, const CancelCheck& cancelled) {
    const std::size_t n = keys.size();
    std::vector<std::array<std::size_t, kBuckets>> counts(kPasses);
    for (auto& c : counts) c.fill(0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i % kCancelStride == 0 && IsCancelled(cancelled)) return false;
        for (int pass = 0; pass < kPasses; ++pass) ++counts[static_cast<std::size_t>(pass)][Digit(keys[i], pass)];
    }
    std::vector<std::uint64_t> buffer(n);
    for (int pass = 0; pass < kPasses; ++pass) {
        auto& count = counts[static_cast<std::size_t>(pass)];
        if (std::find(count.begin(), count.end(), n) != count.end()) continue;
        std::size_t offset = 0;
        for (std::size_t& c : count) {
            const std::size_t here = c;
            c = offset;
            offset += here;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i % kCancelStride == 0 && IsCancelled(cancelled)) return false;
            buffer[count[Digit(keys[i], pass)]++] = keys[i];
        }
        keys.swap(buffer);
    }
    return true;
}

// Order statistics `wanted` (0-based, ascending, distinct, all in [first, last)) brought to their
// sorted positions of v by recursive selection.
bool SelectOrderStatistics(std::vector<double>& v, std::size_t first, std::size_t last,
                           std::span<const std::size_t> wanted, const CancelCheck& cancelled) {
    if (wanted.empty() || last - first <= 1) return true;
    if (IsCancelled(cancelled)) return false;
    const std::size_t middle = wanted.size() / 2;
    const std::size_t k = wanted[middle];
    const auto begin = v.begin();
    std::nth_element(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(k),
                     begin + static_cast<std::ptrdiff_t>(last));
    return SelectOrderStatistics(v, first, k, wanted.first(middle), cancelled) &&
           SelectOrderStatistics(v, k + 1, last, wanted.subspan(middle + 1), cancelled);
}

// The two sorted positions (0-based) between which the type-6 p-quantile of n values lies, and
// the weight of the second: R's quantile type 6 with its guard against rounding in (n + 1)p.
struct QuantilePosition {
    std::size_t below;
    std::size_t above;
    double fraction;
};
QuantilePosition PositionOf(std::size_t n, double p) {
    constexpr double kFuzz = 4 * std::numeric_limits<double>::epsilon();
    const double h = (static_cast<double>(n) + 1) * p;
    const double j = std::floor(h + kFuzz);
    double fraction = h - j;
    if (std::fabs(fraction) < kFuzz) fraction = 0;
    const double last = static_cast<double>(n - 1);
    // x(j) and x(j + 1) of the 1-based order statistics, clamped to the sample.
    const auto clamp = [last](double index) { return static_cast<std::size_t>(std::clamp(index, 0.0, last)); };
    return {clamp(j - 1), clamp(j), fraction};
}

double Interpolate(double below, double above, double fraction) {
    return fraction == 0 ? below : below + fraction * (above - below);
}

constexpr std::array<double, 3> kQuartileLevels = {0.25, 0.5, 0.75};

}  // namespace

std::optional<std::vector<double>> SortedValues(std::span<const double> values, const CancelCheck& cancelled) {
    std::vector<std::uint64_t> keys;
    keys.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % kCancelStride == 0 && IsCancelled(cancelled)) return std::nullopt;
        const double v = values[i];
        if (!std::isfinite(v)) continue;
        keys.push_back(SortKey(v == 0 ? 0.0 : v));
    }
    if (keys.size() < kRadixThreshold) {
        std::sort(keys.begin(), keys.end());
    } else if (!RadixSort(keys, cancelled)) {
        return std::nullopt;
    }
    std::vector<double> sorted(keys.size());
    std::transform(keys.begin(), keys.end(), sorted.begin(), ValueOfKey);
    return sorted;
}

double QuantileOfSorted(std::span<const double> sorted, double p) {
    if (sorted.empty() || !(p >= 0 && p <= 1)) return kNotComputable;
    const QuantilePosition at = PositionOf(sorted.size(), p);
    return Interpolate(sorted[at.below], sorted[at.above], at.fraction);
}

Quartiles QuartilesOfSorted(std::span<const double> sorted) {
    if (sorted.empty()) return {};
    return {QuantileOfSorted(sorted, 0.25), QuantileOfSorted(sorted, 0.5), QuantileOfSorted(sorted, 0.75)};
}

Quartiles ComputeQuartiles(std::span<const double> values, const CancelCheck& cancelled) {
    std::vector<double> v;
    v.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % kCancelStride == 0 && IsCancelled(cancelled)) return {};
        if (std::isfinite(values[i])) v.push_back(values[i]);
    }
    if (v.empty()) return {};
    std::array<QuantilePosition, 3> at{};
    std::vector<std::size_t> wanted;
    for (std::size_t q = 0; q < at.size(); ++q) {
        at[q] = PositionOf(v.size(), kQuartileLevels[q]);
        wanted.push_back(at[q].below);
        wanted.push_back(at[q].above);
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    if (!SelectOrderStatistics(v, 0, v.size(), wanted, cancelled)) return {};
    std::array<double, 3> q{};
    for (std::size_t k = 0; k < q.size(); ++k) q[k] = Interpolate(v[at[k].below], v[at[k].above], at[k].fraction);
    return {q[0], q[1], q[2]};
}

}  // namespace vz
