#include "stats/counts/rank_sum_ridit.h"

#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/significance.h"

namespace vz {
namespace {

struct Deviates {
    double rank_sum;
    double ridit;
};

// Every division and square root is checked: the run fails on a zero divisor, a negative root or
// a result out of range.
std::optional<Deviates> ComputeDeviates(const std::array<double, 8>& f, double n1, double n2,
                                        const std::array<double, 4>& column) {
    const double total = n1 + n2;
    // Mean rank of each grade in the pooled ranking.
    std::array<double, 4> rank{};
    double below = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        rank[j] = below + (column[j] + 1) / 2;
        below += column[j];
    }
    double t1 = 0, t2 = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        t1 += rank[j] * f[j];
        t2 += rank[j] * f[j + 4];
    }
    // The rank sum of the smaller group; of the treatment group when the sizes are equal.
    const bool treatment = n2 >= n1;
    const double t = treatment ? t1 : t2;
    const double small = treatment ? n1 : n2;
    const double large = treatment ? n2 : n1;

    const double cube_range = total * total * total - total;
    if (cube_range == 0) return std::nullopt;
    double ties = 0;
    for (double c : column) ties += c * c * c - c;
    const double correction = 1 - ties / cube_range;
    const double variance = small * large * (total + 1) / 12;
    if (!(variance > 0) || !(correction > 0)) return std::nullopt;
    const double u = std::fabs(t - small * (total + 1) / 2) / std::sqrt(variance);
    const double rank_sum = u / std::sqrt(correction);

    // Ridits of the grades with the pooled sample as reference, then the groups' mean ridits.
    if (n1 == 0 || n2 == 0) return std::nullopt;
    double cumulative = 0;
    double m1 = 0, m2 = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        const double p = column[j] / total;
        const double ridit = cumulative + p / 2;
        cumulative += p;
        m1 += ridit * f[j];
        m2 += ridit * f[j + 4];
    }
    m1 /= n1;
    m2 /= n2;
    const double ridit_variance = 1 / (12 * n2) + 1 / (12 * n1);
    if (!(ridit_variance > 0)) return std::nullopt;
    const double ridit = std::fabs(m1 - m2) / std::sqrt(ridit_variance);
    if (!std::isfinite(rank_sum) || !std::isfinite(ridit)) return std::nullopt;
    return Deviates{rank_sum, ridit};
}

}  // namespace

RankSumRiditCaptions RankSumRidit(const std::array<double, 8>& f) {
    RankSumRiditCaptions out;
    const double n1 = f[0] + f[1] + f[2] + f[3];
    const double n2 = f[4] + f[5] + f[6] + f[7];
    std::array<double, 4> column{};
    for (std::size_t j = 0; j < 4; ++j) column[j] = f[j] + f[j + 4];
    double total = 0;
    for (double v : f) total += v;
    out.n1 = PlainText(n1);
    out.n2 = PlainText(n2);
    for (std::size_t j = 0; j < 4; ++j) out.column_totals[j] = PlainText(column[j]);
    out.grand_total = PlainText(total);

    const std::optional<Deviates> z = ComputeDeviates(f, n1, n2, column);
    if (!z) return out;
    out.computed = true;
    out.rank_sum_z = FormatFourDecimals(z->rank_sum);
    out.rank_sum_judgement = JudgeTwoLevels(z->rank_sum, kRankSumCritical05, kRankSumCritical01);
    out.ridit_z = FormatFourDecimals(z->ridit);
    out.ridit_judgement = JudgeTwoLevels(z->ridit, kRankSumCritical05, kRankSumCritical01);
    if (column[3] == 0) out.column_totals[3].clear();  // a fourth grade without cases shows no total
    return out;
}

}  // namespace vz
