// The exact statistics of the one-way analysis of variance, against R on tables of cases. For raw
// data, with y the values and g the group factor:
//   summary(aov(y ~ g))                    F, df, P, sums of squares (eta² = SSb/SSt,
//                                          omega² = (SSb − 2·MSw)/(SSt + MSw))
//   oneway.test(y ~ g)                     Welch's ANOVA
//   TukeyHSD(aov(y ~ g))                   Tukey's adjusted P and CIs (R lists "2-1" = mean2 − mean1;
//                                          here the pairs are first − second, so the CI turns round)
//   ptukey(q, span, df, lower.tail = FALSE)   the q test's P, q = |d| / sqrt(MSw/2 * (1/na + 1/nb))
//   pairwise.t.test(y, g, p.adjust.method = "bonferroni")
//   kruskal.test(y, g), shapiro.test, quantile(type = 6), and Levene / Brown–Forsythe as
//   anova(lm(abs(y - ave(y, g, FUN = mean or median)) ~ g)).
// From summaries the same formulas in base R code.

#include "stats/measurement/anova_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../agrees_with_r.h"
#include "entry/sample_list.h"
#include "stats/measurement/anova.h"

namespace vz {
namespace {

using Groups = std::array<std::vector<double>, kAnovaGroups>;

SampleSummary SummaryOf(const std::vector<double>& values) {
    SampleList list;
    for (double v : values) list.Append(std::to_string(v));
    return SummaryFromSums(list.sums());
}

std::array<SampleSummary, kAnovaGroups> SummariesOf(const Groups& groups) {
    return {SummaryOf(groups[0]), SummaryOf(groups[1]), SummaryOf(groups[2])};
}

AnovaExact RawAnova(const Groups& groups, const CancelCheck& cancelled = {}) {
    return ComputeAnovaExact(SummariesOf(groups), {}, {groups[0], groups[1], groups[2]}, cancelled);
}

// warpbreaks$breaks by tension L, M, H: the data of TukeyHSD's help page.
const Groups kWarpbreaks = {{
    {26, 30, 54, 25, 70, 52, 51, 26, 67, 27, 14, 29, 19, 29, 31, 41, 20, 44},
    {18, 21, 29, 17, 12, 18, 35, 30, 36, 42, 26, 19, 16, 39, 28, 21, 39, 29},
    {36, 21, 24, 18, 10, 43, 28, 15, 26, 20, 21, 24, 17, 13, 15, 15, 16, 28},
}};
// kruskal.test's help page: Hollander & Wolfe's three groups.
const Groups kHollanderWolfe = {{{2.9, 3.0, 2.5, 2.6, 3.2}, {3.8, 2.7, 4.0, 2.4}, {2.8, 3.4, 3.7, 2.2, 2.0}}};

struct PairExpected {
    double difference, q;
    int span;
    double q_p, tukey_p, tukey_low, tukey_high, lsd_t, lsd_p, bonferroni_p;
};

struct Expected {
    double f, df2, p, between, within, eta, omega;
    double welch_f, welch_df2, welch_p;
    std::array<PairExpected, 3> pairs;
};

void ExpectSummaryFigures(const AnovaExact& r, const Expected& e) {
    EXPECT_R(r.f.f, e.f);
    EXPECT_EQ(r.f.df1, 2);
    EXPECT_R(r.f.df2, e.df2);
    EXPECT_R(r.f.p, e.p);
    EXPECT_R(r.between_ss, e.between);
    EXPECT_R(r.within_ss, e.within);
    EXPECT_R(r.eta_squared, e.eta);
    EXPECT_R(r.omega_squared, e.omega);
    EXPECT_R(r.welch.f, e.welch_f);
    EXPECT_R(r.welch.df2, e.welch_df2);
    EXPECT_R(r.welch.p, e.welch_p);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("pair " + std::to_string(k));
        const AnovaPairExact& pair = r.pairs[k];
        const PairExpected& x = e.pairs[k];
        EXPECT_R(pair.mean_difference, x.difference);
        EXPECT_R(pair.q, x.q);
        EXPECT_EQ(pair.span, x.span);
        EXPECT_R(pair.q_p, x.q_p);
        EXPECT_R(pair.tukey_p, x.tukey_p);
        EXPECT_R(pair.tukey_ci.low, x.tukey_low);
        EXPECT_R(pair.tukey_ci.high, x.tukey_high);
        EXPECT_R(pair.lsd_t, x.lsd_t);
        EXPECT_R(pair.lsd_p, x.lsd_p);
        EXPECT_R(pair.bonferroni_p, x.bonferroni_p);
    }
}

TEST(AnovaExact, SummaryFiguresAgreeWithR) {
    const struct {
        const char* name;
        std::array<SampleSummary, kAnovaGroups> groups;
        Expected r;
    } cases[] = {
        {"warpbreaks",
         SummariesOf(kWarpbreaks),
         {7.206113881,
          51,
          0.001752816746,
          2034.259259,
          7198.555556,
          0.2203292604,
          0.1868967234,
          5.801804855,
          32.31996733,
          0.007031650653,
          {{{10, 3.571072442, 2, 0.01471696266, 0.03845976806, 0.440175556017, 19.5598244440, 2.52512954, 0.01471696267,
             0.044150888},
            {14.72222222, 5.257412206, 3, 0.001431503308, 0.001431503308, 5.162397778239, 24.2820466662, 3.717551822,
             0.0005008604818, 0.001502581445},
            {4.722222222, 1.686339764, 2, 0.2386143753, 0.4630830971, -4.837602221761, 14.2820466662, 1.192422283,
             0.2386143753, 0.715843126}}}}},
        {"Hollander & Wolfe",
         SummariesOf(kHollanderWolfe),
         {0.5600732601,
          11,
          0.586632991,
          0.4467857143,
          4.3875,
          0.09242021277,
          -0.06706125412,
          0.3919054784,
          5.518701575,
          0.6931854768,
          {{{-0.385, 1.285160143, 2, 0.3829631225, 0.6462033407, -1.52924765790, 0.75924765790, -0.9087454522,
             0.3829631225, 1},
            {0.02, 0.07081133394, 2, 0.9609633038, 0.9986188878, -1.05880703768, 1.09880703768, 0.05007117441,
             0.9609633038, 1},
            {0.405, 1.351921709, 3, 0.6180904424, 0.6180904424, -0.73924765790, 1.54924765790, 0.9559530082,
             0.3596335553, 1}}}}},
        // The panel's worked example: means 10, 12, 14, SDs 2, sizes 5 (F = 5.0000).
        {"worked example",
         {{{5, 10, 2}, {5, 12, 2}, {5, 14, 2}}},
         {5,
          12,
          0.02633609568,
          40,
          48,
          0.4545454545,
          0.347826087,
          4.615384615,
          8,
          0.0464666415,
          {{{-2, 2.236067977, 2, 0.1398311001, 0.2907517844, -5.374610251, 1.374610251, -1.58113883, 0.1398311001,
             0.4194933002},
            {-4, 4.472135955, 3, 0.02072382085, 0.02072382085, -7.374610251, -0.625389749, -3.16227766, 0.008186156779,
             0.02455847034},
            {-2, 2.236067977, 2, 0.1398311001, 0.2907517844, -5.374610251, 1.374610251, -1.58113883, 0.1398311001,
             0.4194933002}}}}},
        // The middle group decides the span: means 14, 10, 12.
        {"group 3 in the middle",
         {{{5, 14, 2}, {5, 10, 2}, {5, 12, 2}}},
         {5,
          12,
          0.02633609568,
          40,
          48,
          0.4545454545,
          0.347826087,
          4.615384615,
          8,
          0.0464666415,
          {{{4, 4.472135955, 3, 0.02072382085, 0.02072382085, 0.625389749, 7.374610251, 3.16227766, 0.008186156779,
             0.02455847034},
            {2, 2.236067977, 2, 0.1398311001, 0.2907517844, -1.374610251, 5.374610251, 1.58113883, 0.1398311001,
             0.4194933002},
            {-2, 2.236067977, 2, 0.1398311001, 0.2907517844, -5.374610251, 1.374610251, -1.58113883, 0.1398311001,
             0.4194933002}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnovaExact r = ComputeAnovaExact(c.groups, {});
        ExpectSummaryFigures(r, c.r);
        EXPECT_FALSE(r.from_raw_data);
        EXPECT_TRUE(std::isnan(r.kruskal_wallis.p));
    }
}

TEST(AnovaExact, RawDataFiguresAgreeWithR) {
    const struct {
        const char* name;
        Groups groups;
        std::array<Quartiles, 3> quartiles;
        std::array<double, 6> shapiro;  // W and P of each group
        double levene, levene_p, bf, bf_p, kw, kw_p;
    } cases[] = {
        {"warpbreaks",
         kWarpbreaks,
         {{{25.75, 29.5, 51.25}, {18, 27, 35.25}, {15, 20.5, 26.5}}},
         {0.905825118, 0.07264751939, 0.9427853384, 0.3231649678, 0.9191216837, 0.1247235612},
         7.344055849,
         0.001574441982,
         2.818047666,
         0.06904945194,
         10.80926527,
         0.004495705661},
        {"Hollander & Wolfe",
         kHollanderWolfe,
         {{{2.55, 2.9, 3.1}, {2.475, 3.25, 3.95}, {2.1, 2.8, 3.55}}},
         {0.9506315459, 0.7416997934, 0.8715467915, 0.3037881682, 0.929443491, 0.5925803978},
         4.781469208,
         0.03203991142,
         4.476854344,
         0.03780330909,
         0.7714285714,
         0.6799647736},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnovaExact r = RawAnova(c.groups);
        EXPECT_TRUE(r.from_raw_data);
        for (std::size_t g = 0; g < 3; ++g) {
            EXPECT_R(r.quartiles[g].q1, c.quartiles[g].q1);
            EXPECT_R(r.quartiles[g].median, c.quartiles[g].median);
            EXPECT_R(r.quartiles[g].q3, c.quartiles[g].q3);
            EXPECT_R(r.normality[g].w, c.shapiro[2 * g]);
            EXPECT_R(r.normality[g].p, c.shapiro[2 * g + 1]);
        }
        EXPECT_R(r.levene.f, c.levene);
        EXPECT_R(r.levene.p, c.levene_p);
        EXPECT_R(r.brown_forsythe.f, c.bf);
        EXPECT_R(r.brown_forsythe.p, c.bf_p);
        EXPECT_R(r.kruskal_wallis.h, c.kw);
        EXPECT_R(r.kruskal_wallis.p, c.kw_p);
        EXPECT_FALSE(std::isnan(r.f.p)) << "the summary figures come along";
    }
}

// The panel's F line and q lines judge by table rows; each flag marks where the exact P says
// otherwise. The lines here are the ones the panel shows for the boxes.
TEST(AnovaExact, VerdictContradictionsAreFlagged) {
    const auto panel = [](const AnovaSummaryTexts& boxes) {
        const AnovaFCaptions f = ComputeAnovaF(boxes);
        return std::pair{f.f_line, ComputePairwiseQ(boxes, f.result).lines};
    };
    {
        // Within df 45 reads the F row of 40 (3.23); the exact 5% point for 2 and 45 df is 3.2043.
        // F = 3.2156: the panel says p > 0.05; the exact P (pf(3.21556624, 2, 45, lower = FALSE))
        // is 0.04951.
        const AnovaSummaryTexts boxes = {"10", "1", "16", "10.4483", "1", "16", "10.8966", "1", "16"};
        const auto [f_line, q_lines] = panel(boxes);
        ASSERT_EQ(f_line, "F = 3.2156  p > 0.05");
        const AnovaExact r = ComputeAnovaExact({{{16, 10, 1}, {16, 10.4483, 1}, {16, 10.8966, 1}}},
                                               {f_line, {q_lines[0], q_lines[1], q_lines[2]}});
        EXPECT_R(r.f.p, 0.04951019029);
        EXPECT_TRUE(r.verdict_contradicts);
        EXPECT_FALSE(r.pairs[0].verdict_contradicts) << q_lines[0];
    }
    {
        // Neighbouring means 0.7135 apart: q = 2.8540 against the q row of 40 for two means (2.86),
        // while the exact point for 45 df is 2.8484: the panel says p > 0.05, the exact P
        // (ptukey(2.854, 2, 45, lower.tail = FALSE)) is 0.04957.
        const AnovaSummaryTexts boxes = {"10", "1", "16", "10.7135", "1", "16", "11.427", "1", "16"};
        const auto [f_line, q_lines] = panel(boxes);
        ASSERT_EQ(q_lines[0], "第1组与第2组比较：q = 2.8540  p > 0.05");
        const AnovaExact r = ComputeAnovaExact({{{16, 10, 1}, {16, 10.7135, 1}, {16, 11.427, 1}}},
                                               {f_line, {q_lines[0], q_lines[1], q_lines[2]}});
        EXPECT_R(r.pairs[0].q_p, 0.04956793065);
        EXPECT_TRUE(r.pairs[0].verdict_contradicts);
        EXPECT_FALSE(r.pairs[1].verdict_contradicts) << q_lines[1];  // span 3, p < 0.01 both ways
        EXPECT_TRUE(r.pairs[2].verdict_contradicts) << q_lines[2];
        EXPECT_FALSE(r.verdict_contradicts) << f_line;
    }
}

TEST(AnovaExact, DegenerateDataGiveNaNWithoutCrashing) {
    const struct {
        const char* name;
        Groups groups;
    } cases[] = {
        {"no data", {}},
        {"a single group with data", {{{1, 2, 3}, {}, {}}}},
        {"one value in each group", {{{1}, {2}, {3}}}},
        {"every value tied", {{{5, 5}, {5, 5}, {5, 5}}}},
        {"no spread within the groups", {{{1, 1}, {2, 2}, {3, 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnovaExact r = RawAnova(c.groups);
        EXPECT_TRUE(std::isnan(r.f.p));
        EXPECT_TRUE(std::isnan(r.eta_squared));
        EXPECT_TRUE(std::isnan(r.welch.p));
        EXPECT_TRUE(std::isnan(r.pairs[0].tukey_p));
        EXPECT_TRUE(std::isnan(r.pairs[2].bonferroni_p));
        EXPECT_TRUE(std::isnan(r.levene.p));
        EXPECT_TRUE(std::isnan(r.normality[1].p));
        EXPECT_FALSE(r.verdict_contradicts);
    }
    // Kruskal–Wallis ranks any data with a value in every group: one value each is enough for R's
    // kruskal.test(list(1, 2, 3)) (H = 2, P = 0.3679).
    const AnovaExact singles = RawAnova({{{1}, {2}, {3}}});
    EXPECT_R(singles.kruskal_wallis.h, 2);
    EXPECT_R(singles.kruskal_wallis.p, 0.3678794412);
    const AnovaExact cancelled = RawAnova(kWarpbreaks, [] { return true; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(std::isnan(cancelled.f.p));
    EXPECT_TRUE(std::isnan(cancelled.kruskal_wallis.h));
}

}  // namespace
}  // namespace vz
