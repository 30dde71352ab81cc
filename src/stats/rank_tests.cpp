#include "stats/rank_tests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "stats/distributions.h"

namespace vz {
namespace {

// Below this size of every sample the Wilcoxon tests take the exact distribution (R's default).
constexpr double kExactBelow = 50;

struct RankSums {
    std::vector<double> sums;  // the rank sum of each group
    double tie_sum = 0;        // Σ (t³ − t) over the runs of t tied values
    bool has_ties = false;
};

// Ranks the union of sorted groups by merging them: each run of equal values, wherever it comes
// from, takes the mean of the ranks it spans. Rank sums are sums of halves far below 2^52, so
// they are exact.
std::optional<RankSums> RankSumsOfSortedGroups(std::span<const std::span<const double>> groups,
                                               const CancelCheck& cancelled) {
    const std::size_t k = groups.size();
    std::vector<std::size_t> at(k, 0);
    std::vector<std::size_t> run(k, 0);  // the length of the current run of ties in each group
    RankSums out;
    out.sums.assign(k, 0);
    double next_rank = 1;
    std::size_t ranked = 0;
    std::size_t next_check = 0;
    for (;;) {
        bool any = false;
        double v = 0;
        for (std::size_t g = 0; g < k; ++g) {
            if (at[g] < groups[g].size() && (!any || groups[g][at[g]] < v)) {
                v = groups[g][at[g]];
                any = true;
            }
        }
        if (!any) break;
        std::size_t tied = 0;
        for (std::size_t g = 0; g < k; ++g) {
            const std::size_t start = at[g];
            while (at[g] < groups[g].size() && groups[g][at[g]] == v) ++at[g];
            run[g] = at[g] - start;
            tied += run[g];
        }
        const double t = static_cast<double>(tied);
        const double mean_rank = next_rank + (t - 1) / 2;
        for (std::size_t g = 0; g < k; ++g) out.sums[g] += static_cast<double>(run[g]) * mean_rank;
        if (tied > 1) {
            out.tie_sum += t * t * t - t;
            out.has_ties = true;
        }
        next_rank += t;
        ranked += tied;
        if (ranked >= next_check) {
            if (IsCancelled(cancelled)) return std::nullopt;
            next_check = ranked + kCancelStride;
        }
    }
    return out;
}

double Sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// The normal approximation of a two-sided P with R's continuity correction of ½ towards the mean.
void NormalApproximation(double statistic, double mean, double sd, double& z, double& p) {
    if (!(sd > 0)) return;
    const double d = statistic - mean;
    z = (d - Sign(d) * 0.5) / sd;
    p = TwoSidedNormalP(z);
}

}  // namespace

RankSumFigures MannWhitneyOfSorted(std::span<const double> first, std::span<const double> second,
                                   const CancelCheck& cancelled) {
    if (first.empty() || second.empty()) return {};
    const std::array<std::span<const double>, 2> groups = {first, second};
    const auto ranks = RankSumsOfSortedGroups(groups, cancelled);
    if (!ranks) return {};
    const double m = static_cast<double>(first.size());
    const double n = static_cast<double>(second.size());
    const double total = m + n;
    RankSumFigures out;
    out.w = ranks->sums[0] - m * (m + 1) / 2;
    const double variance = m * n / 12 * ((total + 1) - ranks->tie_sum / (total * (total - 1)));
    NormalApproximation(out.w, m * n / 2, std::sqrt(variance), out.z, out.p);
    if (m < kExactBelow && n < kExactBelow && !ranks->has_ties) {
        // The upper tail P(W ≥ w) is the lower tail at m·n − w: W is symmetric about m·n/2.
        const double tail = out.w > m * n / 2 ? MannWhitneyCdf(m * n - out.w, m, n) : MannWhitneyCdf(out.w, m, n);
        out.p = std::min(1.0, 2 * tail);
        out.exact = true;
    }
    return out;
}

SignedRankFigures SignedRankOfSorted(std::span<const double> sorted_differences, const CancelCheck& cancelled) {
    const auto zero_begin = std::lower_bound(sorted_differences.begin(), sorted_differences.end(), 0.0);
    const auto zero_end = std::upper_bound(zero_begin, sorted_differences.end(), 0.0);
    const std::span<const double> negative(sorted_differences.begin(), zero_begin);
    const std::span<const double> positive(zero_end, sorted_differences.end());
    SignedRankFigures out;
    out.zeros = static_cast<double>(zero_end - zero_begin);
    out.nonzero = static_cast<double>(negative.size() + positive.size());
    if (out.nonzero == 0) return out;

    // |d| of the negative differences in ascending order.
    std::vector<double> negative_magnitudes(negative.size());
    for (std::size_t i = 0; i < negative.size(); ++i) {
        if (i % kCancelStride == 0 && IsCancelled(cancelled)) return {};
        negative_magnitudes[i] = -negative[negative.size() - 1 - i];
    }
    const std::array<std::span<const double>, 2> groups = {negative_magnitudes, positive};
    const auto ranks = RankSumsOfSortedGroups(groups, cancelled);
    if (!ranks) return {};
    const double n = out.nonzero;
    out.v = ranks->sums[1];
    const double variance = n * (n + 1) * (2 * n + 1) / 24 - ranks->tie_sum / 48;
    NormalApproximation(out.v, n * (n + 1) / 4, std::sqrt(variance), out.z, out.p);
    if (n < kExactBelow && !ranks->has_ties && out.zeros == 0) {
        const double tail =
            out.v > n * (n + 1) / 4 ? SignedRankCdf(n * (n + 1) / 2 - out.v, n) : SignedRankCdf(out.v, n);
        out.p = std::min(1.0, 2 * tail);
        out.exact = true;
    }
    return out;
}

KruskalWallisFigures KruskalWallisOfSorted(std::span<const std::span<const double>> groups,
                                           const CancelCheck& cancelled) {
    if (groups.size() < 2) return {};
    double total = 0;
    for (const auto& g : groups) {
        if (g.empty()) return {};
        total += static_cast<double>(g.size());
    }
    const auto ranks = RankSumsOfSortedGroups(groups, cancelled);
    if (!ranks) return {};
    // 12 / (N(N + 1)) · Σ n_g (R̄_g − (N + 1)/2)²: the deviations of the mean ranks keep their digits
    // where Σ R_g² / n_g − 3(N + 1) would cancel in samples of millions.
    double spread = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const double n = static_cast<double>(groups[g].size());
        const double deviation = ranks->sums[g] / n - (total + 1) / 2;
        spread += n * deviation * deviation;
    }
    const double correction = 1 - ranks->tie_sum / (total * total * total - total);
    KruskalWallisFigures out;
    out.df = static_cast<double>(groups.size() - 1);
    if (!(correction > 0)) return out;
    out.h = 12 / (total * (total + 1)) * spread / correction;
    out.p = UpperChiSquareP(out.h, out.df);
    return out;
}

}  // namespace vz
