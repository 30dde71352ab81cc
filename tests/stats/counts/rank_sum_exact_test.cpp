/*
 * Compares ComputeRankSumExact with R's wilcox.test and with mean ridits computed in R for a table
 * of two groups over four grades. Each case builds the panel's eight-count grid and lets
 * RankSumRidit produce the shown z values and verdicts. Those verdicts are passed, with the raw
 * counts, to ComputeRankSumExact, so the exact U, z values, P values and mean ridits are tied to
 * what the panel printed. Further tests check that each verdict is judged against its own P, and
 * that empty, negative or single-grade groups give NaN or neutral figures.
 */
#include "stats/counts/rank_sum_exact.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../r_figures.h"
#include "core/number_text.h"
#include "stats/counts/rank_sum_ridit.h"

namespace vz {
namespace {

// Counts for grades 1 to 4 in each group, with the R figures for the same data expanded to one
// value per case.
struct RankSumCase {
    const char* name;
    std::array<std::int64_t, 4> treatment, control;
    // x <- rep(1:4, treatment); y <- rep(1:4, control)
    double u;                           // wilcox.test(x, y)$statistic (W)
    double z, p;                        // wilcox.test(x, y, exact = FALSE, correct = FALSE): |qnorm(p / 2)|, p
    double z_plain, p_plain;            // abs(W - n1 n2 / 2) / sqrt(n1 n2 (N + 1) / 12), 2 * pnorm(-z)
    double z_continuity, p_continuity;  // wilcox.test(x, y, exact = FALSE)
    // Ridits of the pooled grades: r <- (cumsum(C) - C / 2) / N; m1, m2 the groups' mean ridits;
    // zR <- abs(m1 - m2) / sqrt(1 / (12 n1) + 1 / (12 n2)), 2 * pnorm(-zR); m ± qnorm(.975) / sqrt(12 n)
    double ridit_z, ridit_p;
    std::array<double, 3> ridit1, ridit2;
};

TEST(RankSumExact, AgreesWithR) {
    // First case worked through: the pooled counts 17, 18, 12, 3 with N = 50 give ridits 0.17,
    // 0.52, 0.82 and 0.97. The treatment mean is (5 × 0.17 + 10 × 0.52 + 8 × 0.82 + 2 × 0.97) / 25
    // = 0.582, and 1.96 / √300 = 0.1132 gives the limits 0.4688 and 0.6952.
    const RankSumCase cases[] = {
        {"the panel's worked example",
         {5, 10, 8, 2},
         {12, 8, 4, 1},
         415,
         2.095951653,
         0.03608647992,
         1.988792125,
         0.04672415233,
         2.085727499,
         0.03700331402,
         2.008581589,
         0.04458152543,
         {0.582, 0.4688414266, 0.6951585734},
         {0.418, 0.3048414266, 0.5311585734}},
        {"control group smaller",
         {3, 4, 5, 3},
         {5, 3, 1, 1},
         104.5,
         1.697885666,
         0.08952934314,
         1.636365579,
         0.1017630986,
         1.669107943,
         0.09509598945,
         1.668772004,
         0.09516257308,
         {0.5786666667, 0.4325795766, 0.7247537568},
         {0.382, 0.2030805856, 0.5609194144}},
        {"treatment group lower",
         {10, 5, 3, 2},
         {4, 6, 8, 7},
         140,
         2.601039733,
         0.009294168861,
         2.512577059,
         0.01198529265,
         2.589216826,
         0.00961945035,
         2.540341184,
         0.01107443768,
         {0.3777777778, 0.2512626466, 0.504292909},
         {0.5977777778, 0.4846192044, 0.7109363512}},
        {"both beyond 2.576",
         {1, 2, 3, 9},
         {6, 5, 4, 0},
         194,
         3.494255986,
         0.0004753849599,
         3.380462525,
         0.0007236394243,
         3.472818833,
         0.0005150228799,
         3.436341724,
         0.0005896267556,
         {0.6811111111, 0.535024021, 0.8271982012},
         {0.3188888889, 0.1728017988, 0.464975979}},
    };
    for (const RankSumCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Treatment counts fill slots 0 to 3 and control counts slots 4 to 7, the layout
        // RankSumRidit reads.
        std::array<double, 8> grid{};
        for (std::size_t j = 0; j < 4; ++j) {
            grid[j] = static_cast<double>(c.treatment[j]);
            grid[j + 4] = static_cast<double>(c.control[j]);
        }
        const RankSumRiditCaptions panel = RankSumRidit(grid);
        // The panel's two verdict captions are passed on so that ComputeRankSumExact can flag any
        // verdict its own P contradicts.
        const RankSumExact e =
            ComputeRankSumExact(c.treatment, c.control, panel.rank_sum_judgement, panel.ridit_judgement);
        EXPECT_TRUE(MatchesR(e.u, c.u, 1e-12));
        // U over n1 n2: in the first case, 415 / (25 × 25) = 0.664.
        EXPECT_TRUE(MatchesR(e.probability_of_superiority, c.u / static_cast<double>(e.n1 * e.n2), 1e-12));
        EXPECT_TRUE(MatchesR(e.z, c.z, 1e-9));
        EXPECT_TRUE(MatchesR(e.p, c.p, 1e-9));
        // The panel's z text must equal the tie-corrected z without continuity correction, rounded
        // to four decimals. Any change to which z the panel shows fails here.
        EXPECT_EQ(FormatFourDecimals(e.z), panel.rank_sum_z);  // the z the panel shows
        EXPECT_TRUE(MatchesR(e.z_without_tie_correction, c.z_plain, 1e-9));
        EXPECT_TRUE(MatchesR(e.p_without_tie_correction, c.p_plain, 1e-9));
        EXPECT_TRUE(MatchesR(e.z_continuity_corrected, c.z_continuity, 1e-9));
        EXPECT_TRUE(MatchesR(e.p_continuity_corrected, c.p_continuity, 1e-9));
        EXPECT_TRUE(MatchesR(e.ridit_z, c.ridit_z, 1e-9));
        EXPECT_EQ(FormatFourDecimals(e.ridit_z), panel.ridit_z);
        EXPECT_TRUE(MatchesR(e.ridit_p, c.ridit_p, 1e-9));
        EXPECT_TRUE(MatchesR(e.mean_ridit1, c.ridit1[0], 1e-9));
        EXPECT_TRUE(MatchesR(e.mean_ridit1_ci_low, c.ridit1[1], 1e-9));
        EXPECT_TRUE(MatchesR(e.mean_ridit1_ci_high, c.ridit1[2], 1e-9));
        EXPECT_TRUE(MatchesR(e.mean_ridit2, c.ridit2[0], 1e-9));
        EXPECT_TRUE(MatchesR(e.mean_ridit2_ci_low, c.ridit2[1], 1e-9));
        EXPECT_TRUE(MatchesR(e.mean_ridit2_ci_high, c.ridit2[2], 1e-9));
        EXPECT_FALSE(e.rank_sum_verdict_contradicts);
        EXPECT_FALSE(e.ridit_verdict_contradicts);
    }
}

TEST(RankSumExact, VerdictsAreCheckedEachAgainstItsOwnP) {
    // The worked example: rank-sum P 0.036, Ridit P 0.045. A verdict of "p < 0.01" claims too much.
    const std::array<std::int64_t, 4> treatment = {5, 10, 8, 2}, control = {12, 8, 4, 1};
    const RankSumExact e = ComputeRankSumExact(treatment, control, "p < 0.01", "p < 0.05");
    // 0.036 is not below 0.01, so only the rank-sum verdict is flagged. The ridit verdict "p <
    // 0.05" fits its P of 0.045.
    EXPECT_TRUE(e.rank_sum_verdict_contradicts);
    EXPECT_FALSE(e.ridit_verdict_contradicts);
}

TEST(RankSumExact, DegenerateGroups) {
    const struct {
        const char* name;
        std::array<std::int64_t, 4> treatment, control;
    } empty[] = {
        {"nothing typed", {}, {}},
        {"control group empty", {5, 10, 8, 2}, {}},
        {"treatment group empty", {}, {5, 3, 0, 0}},
        {"a negative count", {5, -1, 0, 0}, {1, 2, 0, 0}},
    };
    // An empty group or a negative count leaves nothing to rank. Every figure checked is NaN and
    // no verdict is flagged.
    for (const auto& c : empty) {
        SCOPED_TRACE(c.name);
        const RankSumExact e = ComputeRankSumExact(c.treatment, c.control, "p > 0.05", "p > 0.05");
        EXPECT_TRUE(std::isnan(e.z));
        EXPECT_TRUE(std::isnan(e.p));
        EXPECT_TRUE(std::isnan(e.ridit_p));
        EXPECT_TRUE(std::isnan(e.mean_ridit1));
        EXPECT_TRUE(std::isnan(e.probability_of_superiority));
        EXPECT_FALSE(e.rank_sum_verdict_contradicts);
    }
    // Every case in one grade: no ranking to test, while the ridits are all one half.
    const std::array<std::int64_t, 4> five = {5, 0, 0, 0}, seven = {7, 0, 0, 0};
    // With every case tied, the rank-sum z and both of its P values are NaN. The single grade's
    // ridit is (12 − 6) / 12 = 0.5 for everyone, which gives a ridit z of 0 and a ridit P of 1.
    // The probability of superiority comes out 0.5.
    const RankSumExact one_grade = ComputeRankSumExact(five, seven, "", "");
    EXPECT_TRUE(std::isnan(one_grade.z));
    EXPECT_TRUE(std::isnan(one_grade.p_continuity_corrected));
    EXPECT_EQ(one_grade.mean_ridit1, 0.5);
    EXPECT_EQ(one_grade.ridit_z, 0);
    EXPECT_EQ(one_grade.ridit_p, 1);
    EXPECT_EQ(one_grade.probability_of_superiority, 0.5);
    // Grades of different number in the two groups are no table.
    const std::array<std::int64_t, 3> three = {1, 2, 3};
    EXPECT_TRUE(std::isnan(ComputeRankSumExact(three, five, "", "").z));
}

}  // namespace
}  // namespace vz
