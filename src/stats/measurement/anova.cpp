#include "stats/measurement/anova.h"

#include <algorithm>
#include <cmath>

#include "core/f_table.h"
#include "core/number_text.h"
#include "core/q_table.h"
#include "core/significance.h"
#include "stats/distributions.h"

namespace vz {
namespace {

constexpr int kGroups = 3;
// The within-groups df from which the pairwise comparisons are made (the q table starts at 5).
constexpr double kLowestPairwiseDf = 5;

struct Pair {
    int a;
    int b;
    const char* prefix;
};
constexpr Pair kPairs[kGroups] = {
    {0, 1, "第1组与第2组比较："},
    {0, 2, "第1组与第3组比较："},
    {1, 2, "第2组与第3组比较："},
};

// The summary grid read as numbers, with the sums of squares of the analysis of variance.
struct AnovaGrid {
    std::array<double, kGroups> mean{};
    std::array<double, kGroups> sd{};
    std::array<double, kGroups> n{};
    double total_n = 0;
    double between_ss = 0;
    double within_ss = 0;
    double f = 0;
};

// The completeness check shared by the F test and the pairwise tests: every mean box holds a
// number (a mean of 0 is a mean), no SD or size reads as 0, N − 3 is at least 1, and the sums of
// squares give a finite F. A grid that passes always gives a complete F computation, so the
// pairwise tests never use a result kept from other data.
std::optional<AnovaGrid> ReadAnovaGrid(const AnovaSummaryTexts& boxes) {
    AnovaGrid g;
    for (int k = 0; k < kGroups; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::string& mean_text = boxes[3 * i];
        if (!HasLeadingNumber(mean_text)) return std::nullopt;
        g.mean[i] = ReadLeadingNumber(mean_text);
        g.sd[i] = ReadLeadingNumber(boxes[3 * i + 1]);
        g.n[i] = ReadLeadingNumber(boxes[3 * i + 2]);
        if (g.sd[i] == 0 || g.n[i] == 0) return std::nullopt;
        g.total_n += g.n[i];
    }
    if (!(g.total_n - kGroups >= 1)) return std::nullopt;

    // Deviations are taken from the first mean before the grand mean is formed, so that means with
    // many equal leading digits keep their differences.
    std::array<double, kGroups> dev{};
    double weighted = 0;
    for (std::size_t i = 0; i < kGroups; ++i) {
        dev[i] = g.mean[i] - g.mean[0];
        weighted += g.n[i] * dev[i];
    }
    const double grand = weighted / g.total_n;
    for (std::size_t i = 0; i < kGroups; ++i) {
        g.between_ss += g.n[i] * (dev[i] - grand) * (dev[i] - grand);
        g.within_ss += (g.n[i] - 1) * g.sd[i] * g.sd[i];
    }
    g.f = (g.between_ss / 2) / (g.within_ss / (g.total_n - kGroups));
    if (!(g.within_ss > 0) || !std::isfinite(g.f)) return std::nullopt;
    return g;
}

// The four-decimal text of a computed value.
std::string FourDecimals(double value) { return FormatFourDecimals(PlainText(value)); }

// The pairwise lines of one test: blank with the F line when the grid is incomplete, empty below
// the lowest df, otherwise one line per pair from `line(pair, mean square within, span)`.
template <typename LineOf>
PairwiseCaptions PairwiseLines(const AnovaSummaryTexts& boxes, const std::optional<AnovaResult>& anova, LineOf line) {
    PairwiseCaptions out;
    const auto grid = ReadAnovaGrid(boxes);
    if (!grid) {
        out.blank_f_line = true;
        return out;
    }
    if (!anova || !(anova->within_df >= kLowestPairwiseDf)) return out;
    const double ms_within = anova->within_ss / anova->within_df;
    const std::array<int, 3> spans = PairSpans(grid->mean);
    for (std::size_t p = 0; p < kGroups; ++p) {
        const Pair& pair = kPairs[p];
        const auto a = static_cast<std::size_t>(pair.a);
        const auto b = static_cast<std::size_t>(pair.b);
        const double d = std::fabs(grid->mean[a] - grid->mean[b]);
        const double reciprocal_sizes = 1 / grid->n[a] + 1 / grid->n[b];
        out.lines[p] = line(pair, d, ms_within, reciprocal_sizes, spans[p], anova->within_df);
    }
    return out;
}

}  // namespace

GroupSummaryTexts ComputeAnovaGroupStats(const SampleList& list) { return ComputeGroupSummary(list.sums()); }

AnovaFCaptions ComputeAnovaF(const AnovaSummaryTexts& boxes) {
    AnovaFCaptions out;
    const auto grid = ReadAnovaGrid(boxes);
    if (!grid) return out;
    const double within_df = grid->total_n - kGroups;
    out.result = AnovaResult{grid->f, within_df, grid->within_ss};
    if (const auto critical = LookUpFCritical(within_df)) out.critical = *critical;
    // The unrounded F against the critical values as the table prints them.
    out.f_line = "F = " + FourDecimals(grid->f) + "  " +
                 JudgeTwoLevels(grid->f, ReadLeadingNumber(out.critical.c05), ReadLeadingNumber(out.critical.c01));
    return out;
}

std::array<int, 3> PairSpans(const std::array<double, 3>& means) {
    // Each mean as the four-decimal text that identifies it, and its value for the ranking.
    std::array<std::string, kGroups> shown;
    std::array<double, kGroups> rounded{};
    for (std::size_t i = 0; i < kGroups; ++i) {
        shown[i] = FourDecimals(means[i]);
        rounded[i] = ReadLeadingNumber(shown[i]);
    }
    std::array<std::size_t, kGroups> order = {0, 1, 2};
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return rounded[x] < rounded[y]; });
    const std::string& middle = shown[order[1]];
    std::array<int, 3> spans{};
    for (std::size_t p = 0; p < kGroups; ++p) {
        const Pair& pair = kPairs[p];
        const bool neighbours =
            shown[static_cast<std::size_t>(pair.a)] == middle || shown[static_cast<std::size_t>(pair.b)] == middle;
        spans[p] = neighbours ? 2 : 3;
    }
    return spans;
}

PairwiseCaptions ComputePairwiseQ(const AnovaSummaryTexts& boxes, const std::optional<AnovaResult>& anova) {
    return PairwiseLines(boxes, anova,
                         [](const Pair& pair, double d, double ms_within, double reciprocal_sizes, int span,
                            double within_df) -> std::string {
                             const double q = d / std::sqrt(ms_within / 2 * reciprocal_sizes);
                             if (!std::isfinite(q)) return {};
                             const std::string q_text = FourDecimals(q);
                             const auto critical = LookUpQCritical(within_df, span);
                             if (!critical) return {};
                             // q is judged as shown, rounded to four decimals.
                             return pair.prefix + ("q = " + q_text) + "  " +
                                    JudgeDisplayedValue(q_text, ReadLeadingNumber(critical->c05),
                                                        ReadLeadingNumber(critical->c01));
                         });
}

PairwiseCaptions ComputePairwiseLsdT(const AnovaSummaryTexts& boxes, const std::optional<AnovaResult>& anova) {
    return PairwiseLines(boxes, anova,
                         [](const Pair& pair, double d, double ms_within, double reciprocal_sizes, int,
                            double within_df) -> std::string {
                             const double t = d / std::sqrt(ms_within * reciprocal_sizes);
                             if (!std::isfinite(t)) return {};
                             const std::string t_text = FourDecimals(t);
                             const double p = TwoTailedTProbability(ReadLeadingNumber(t_text), within_df);
                             return pair.prefix + ("LSD-t=" + t_text) + " p=" + FourDecimals(p);
                         });
}

}  // namespace vz
