// The exact statistics of the two-sample comparison, against R on tables of cases. The R calls
// are beside each table; figures from summaries use the textbook formulas in base R code where R
// has no function taking summaries:
//   tt <- function(m1, s1, n1, m2, s2, n2) {            # Student's t, df, P, 95% CI
//     df <- n1 + n2 - 2; se <- sqrt(((n1-1)*s1^2 + (n2-1)*s2^2)/df * (1/n1 + 1/n2))
//     t <- (m1 - m2)/se; c(t, df, 2*pt(-abs(t), df), m1 - m2 + c(-1, 1)*qt(.975, df)*se) }
//   d_two <- function(m1, s1, n1, m2, s2, n2) {          # Cohen's d, CI, Hedges' g, CI
//     df <- n1 + n2 - 2; sp <- sqrt(((n1-1)*s1^2 + (n2-1)*s2^2)/df); d <- (m1 - m2)/sp
//     k <- sqrt(1/n1 + 1/n2); ci <- ncp_ci(d/k, df)*k; c(d, ci, J(df)*c(d, ci)) }
// with ncp_ci and J as in effect_size_test.cpp (effectsize's and MBESS's formulas).

#include "stats/measurement/two_sample_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../agrees_with_r.h"
#include "entry/sample_list.h"
#include "stats/measurement/two_sample_t.h"

namespace vz {
namespace {

const std::vector<double> kSleep1 = {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0};
const std::vector<double> kSleep2 = {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};

// A list holding the values as typed texts, and its exact summary.
SampleSummary SummaryOf(const std::vector<double>& values) {
    SampleList list;
    for (double v : values) list.Append(std::to_string(v));
    return SummaryFromSums(list.sums());
}

struct Expected {
    double t, df, p, low, high;  // Student's t and the CI of the difference
    double welch_t, welch_df, welch_p, welch_low, welch_high;
    double d, d_low, d_high, g, g_low, g_high;
};

void ExpectSummaryFigures(const TwoSampleExact& r, const Expected& e, const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_R(r.pooled_t.t, e.t);
    EXPECT_R(r.pooled_t.df, e.df);
    EXPECT_R(r.pooled_t.p, e.p);
    EXPECT_R(r.difference_ci.low, e.low);
    EXPECT_R(r.difference_ci.high, e.high);
    EXPECT_R(r.welch_t.t, e.welch_t);
    EXPECT_R(r.welch_t.df, e.welch_df);
    EXPECT_R(r.welch_t.p, e.welch_p);
    EXPECT_R(r.welch_difference_ci.low, e.welch_low);
    EXPECT_R(r.welch_difference_ci.high, e.welch_high);
    EXPECT_R(r.cohens_d.value, e.d);
    EXPECT_R(r.cohens_d.ci.low, e.d_low);
    EXPECT_R(r.cohens_d.ci.high, e.d_high);
    EXPECT_R(r.hedges_g.value, e.g);
    EXPECT_R(r.hedges_g.ci.low, e.g_low);
    EXPECT_R(r.hedges_g.ci.high, e.g_high);
}

TEST(TwoSampleExact, SummaryFiguresAgreeWithR) {
    const struct {
        const char* name;
        SampleSummary a;
        SampleSummary b;
        Expected r;
    } cases[] = {
        // t.test(extra ~ group, data = sleep, var.equal = TRUE), t.test(extra ~ group, data = sleep),
        // d_two of the groups' summaries.
        {"sleep",
         SummaryOf(kSleep1),
         SummaryOf(kSleep2),
         {-1.860813467, 18, 0.07918671422, -3.363874032, 0.2038740323, -1.860813467, 17.77647352, 0.07939414019,
          -3.365483231, 0.2054832307, -0.8321810813, -1.738816899, 0.09545039821, -0.7969352392, -1.665171791,
          0.09140773281}},
        // The panel's worked example (t = 2.6833): tt(10, 2, 10, 12.4, 2, 10), d_two(...).
        {"worked example",
         {10, 10, 2},
         {10, 12.4, 2},
         {-2.683281573, 18, 0.01518079132, -4.279121799, -0.520878201, -2.683281573, 18, 0.01518079132, -4.279121799,
          -0.520878201, -1.2, -2.145164199, -0.227097436, -1.149175712, -2.05430883, -0.2174790482}},
        // Unequal sizes and spreads: tt(5.2, 1.1, 8, 3.9, 2.5, 13), Welch's formulas, d_two(...).
        {"unequal spreads",
         {8, 5.2, 1.1},
         {13, 3.9, 2.5},
         {1.380263388, 19, 0.1835306015, -0.6713130801, 3.27131308, 1.635227589, 17.72987981, 0.1196300929,
          -0.372051253, 2.972051253, 0.6202331093, -0.2897402307, 1.514746471, 0.5953681828, -0.2781246471,
          1.45402082}},
        // t.test(x, y) of the wilcox.test help page's permeability constants, d_two(...).
        {"permeability",
         SummaryOf({0.80, 0.83, 1.89, 1.04, 1.45, 1.38, 1.91, 1.64, 0.73, 1.46}),
         SummaryOf({1.15, 0.88, 0.90, 0.74, 1.21}),
         {1.60613666, 13, 0.1322505107, -0.1162890975, 0.7902890975, 2.041383092, 12.97053844, 0.06210134378,
          -0.01972499634, 0.6937249963, 0.8797172793, -0.2600477923, 1.988951703, 0.8277985361, -0.2447004133,
          1.871568681}},
    };
    for (const auto& c : cases) ExpectSummaryFigures(ComputeTwoSampleExact(c.a, c.b, ""), c.r, c.name);

    // Sizes typed with decimals: tt(10, 2, 10.5, 12.4, 2, 9.5) and d_two(...).
    const TwoSampleExact fractional = ComputeTwoSampleExact({10.5, 10, 2}, {9.5, 12.4, 2}, "");
    EXPECT_R(fractional.pooled_t.t, -2.679925372);
    EXPECT_R(fractional.pooled_t.p, 0.01528918848);
    EXPECT_R(fractional.difference_ci.low, -4.281475115);
    EXPECT_R(fractional.cohens_d.ci.low, -2.146162014);
    EXPECT_R(fractional.hedges_g.ci.high, -0.2165127811);
}

TEST(TwoSampleExact, VarianceRatioComesWithTheSummaries) {
    // var.test(extra ~ group, data = sleep)
    const TwoSampleExact r = ComputeTwoSampleExact(SummaryOf(kSleep1), SummaryOf(kSleep2), "");
    EXPECT_R(r.variance_ratio.f, 0.798342618);
    EXPECT_R(r.variance_ratio.p, 0.7427199317);
    EXPECT_FALSE(r.from_raw_data);
    EXPECT_TRUE(std::isnan(r.mann_whitney.p));
    EXPECT_TRUE(std::isnan(r.quartiles[0].median));
}

TEST(TwoSampleExact, RawDataFiguresAgreeWithR) {
    std::vector<double> wave_x;  // round(sin(1:60) * 5, 4)
    std::vector<double> wave_y;  // round(cos(1:55) * 5 + 1, 4)
    for (int i = 1; i <= 60; ++i) wave_x.push_back(std::round(std::sin(i) * 5 * 10000) / 10000);
    for (int i = 1; i <= 55; ++i) wave_y.push_back(std::round((std::cos(i) * 5 + 1) * 10000) / 10000);
    const struct {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        Quartiles qx, qy;         // quantile(x, c(.25, .5, .75), type = 6)
        double sw_x, sw_px;       // shapiro.test(x)
        double sw_y, sw_py;       // shapiro.test(y)
        double levene, levene_p;  // anova(lm(abs(d - ave(d, g, FUN = mean)) ~ g))
        double bf, bf_p;          // ... FUN = median
        double w, w_p;            // wilcox.test(x, y)
        bool exact;
        double welch_p;  // t.test(x, y)
    } cases[] = {
        {"sleep",
         kSleep1,
         kSleep2,
         {-0.45, 0.35, 2.35},
         {0.625, 1.75, 4.45},
         0.9258060289,
         0.4079287964,
         0.9192977013,
         0.3511346854,
         0.6197235329,
         0.4413930597,
         0.2482049608,
         0.6243742854,
         25.5,
         0.06932757543,
         false,
         0.07939414019},
        {"permeability",
         {0.80, 0.83, 1.89, 1.04, 1.45, 1.38, 1.91, 1.64, 0.73, 1.46},
         {1.15, 0.88, 0.90, 0.74, 1.21},
         {0.8225, 1.415, 1.7025},
         {0.81, 0.9, 1.18},
         0.9112893891,
         0.2899657348,
         0.9153752343,
         0.5005555261,
         4.620945534,
         0.05098997981,
         2.882619599,
         0.1133335418,
         35,
         0.2544122544,
         true,
         0.06210134378},
        {"60 and 55 values",
         wave_x,
         wave_y,
         {-3.293075, 0.3532, 3.631975},
         {-2.7403, 0.9336, 4.3016},
         0.8990527339,
         0.0001215063557,
         0.9028076014,
         0.000312137433,
         0.03966786187,
         0.8424893232,
         0.04070624259,
         0.8404687716,
         1418,
         0.1949234112,
         false,
         0.2684397436},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoSampleExact r = ComputeTwoSampleExact(SummaryOf(c.x), SummaryOf(c.y), "", c.x, c.y, {});
        EXPECT_TRUE(r.from_raw_data);
        EXPECT_FALSE(r.cancelled);
        EXPECT_R(r.quartiles[0].q1, c.qx.q1);
        EXPECT_R(r.quartiles[0].median, c.qx.median);
        EXPECT_R(r.quartiles[0].q3, c.qx.q3);
        EXPECT_R(r.quartiles[1].q1, c.qy.q1);
        EXPECT_R(r.quartiles[1].median, c.qy.median);
        EXPECT_R(r.quartiles[1].q3, c.qy.q3);
        EXPECT_R(r.normality[0].w, c.sw_x);
        EXPECT_R(r.normality[0].p, c.sw_px);
        EXPECT_R(r.normality[1].w, c.sw_y);
        EXPECT_R(r.normality[1].p, c.sw_py);
        EXPECT_R(r.levene.f, c.levene);
        EXPECT_R(r.levene.p, c.levene_p);
        EXPECT_R(r.brown_forsythe.f, c.bf);
        EXPECT_R(r.brown_forsythe.p, c.bf_p);
        EXPECT_EQ(r.mann_whitney.w, c.w);
        EXPECT_R(r.mann_whitney.p, c.w_p);
        EXPECT_EQ(r.mann_whitney.exact, c.exact);
        EXPECT_R(r.welch_t.p, c.welch_p);
    }
}

// The panel's verdict comes from a table row and the rounded summaries; the flag marks where the
// exact P says otherwise. Each panel line here is the one ComputeTwoSampleT shows for the boxes.
TEST(TwoSampleExact, VerdictContradictionIsFlagged) {
    const struct {
        const char* name;
        std::array<std::string, 6> boxes;
        const char* panel_line;
        double exact_p;  // tt(...)[3]
        bool contradicts;
    } cases[] = {
        // df 1198 reads the ∝ row, 1.960; the exact two-sided 5% point for 1198 df is 1.9620.
        {"table says p < 0.05, exact P above",
         {"10", "1", "600", "10.1132", "1", "600"},
         "t = 1.9607  p < 0.05",
         0.0501476196,
         true},
        // df 45 reads the row of 40, 2.021; the exact point for 45 df is 2.0141.
        {"table says p > 0.05, exact P below",
         {"0.5889", "1", "23", "0", "1", "24"},
         "t = 2.0182  p > 0.05",
         0.04955627359,
         true},
        {"worked example agrees", {"10", "2", "10", "12.4", "2", "10"}, "t = 2.6833  p < 0.05", 0.01518079132, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoSampleTCaptions panel = ComputeTwoSampleT(c.boxes);
        ASSERT_EQ(panel.result, c.panel_line);
        const SampleSummary a{std::stod(c.boxes[2]), std::stod(c.boxes[0]), std::stod(c.boxes[1])};
        const SampleSummary b{std::stod(c.boxes[5]), std::stod(c.boxes[3]), std::stod(c.boxes[4])};
        const TwoSampleExact r = ComputeTwoSampleExact(a, b, panel.result);
        EXPECT_R(r.pooled_t.p, c.exact_p);
        EXPECT_EQ(r.verdict_contradicts, c.contradicts);
    }
}

TEST(TwoSampleExact, DegenerateDataGiveNaNWithoutCrashing) {
    const std::vector<double> none;
    const std::vector<double> one = {3};
    const std::vector<double> fives = {5, 5, 5};
    const struct {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
    } cases[] = {
        {"both empty", none, none},
        {"one group empty", none, {1, 2, 3}},
        {"one value each", one, one},
        {"every value tied", fives, fives},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoSampleExact r =
            ComputeTwoSampleExact(SummaryOf(c.x), SummaryOf(c.y), "t = 1.0000  p > 0.05", c.x, c.y, {});
        EXPECT_TRUE(std::isnan(r.pooled_t.p));
        EXPECT_TRUE(std::isnan(r.welch_t.p));
        EXPECT_TRUE(std::isnan(r.cohens_d.value));
        EXPECT_TRUE(std::isnan(r.hedges_g.ci.low));
        EXPECT_TRUE(std::isnan(r.variance_ratio.p));
        EXPECT_TRUE(std::isnan(r.levene.p));
        EXPECT_TRUE(std::isnan(r.brown_forsythe.p));
        EXPECT_TRUE(std::isnan(r.mann_whitney.p));
        EXPECT_TRUE(std::isnan(r.normality[0].p));
        EXPECT_FALSE(r.verdict_contradicts);
    }
    // One group without spread: Student's t and Welch's t' stand, the variance ratio does not.
    const TwoSampleExact one_constant = ComputeTwoSampleExact(SummaryOf(fives), SummaryOf({1, 2, 3, 4}), "");
    EXPECT_FALSE(std::isnan(one_constant.pooled_t.p));
    EXPECT_FALSE(std::isnan(one_constant.welch_t.p));
    EXPECT_TRUE(std::isnan(one_constant.variance_ratio.p));
    // Two values in all: df 0.
    EXPECT_TRUE(std::isnan(ComputeTwoSampleExact({1, 1, kNotComputable}, {1, 2, kNotComputable}, "").pooled_t.t));
}

TEST(TwoSampleExact, CancelledWorkReturnsAnEmptyResult) {
    const TwoSampleExact r =
        ComputeTwoSampleExact(SummaryOf(kSleep1), SummaryOf(kSleep2), "", kSleep1, kSleep2, [] { return true; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(std::isnan(r.pooled_t.p));
    EXPECT_TRUE(std::isnan(r.mann_whitney.w));
    EXPECT_TRUE(std::isnan(r.quartiles[0].median));
}

TEST(TwoSampleExact, ValuesNearAMillionGiveTheFiguresOfTheSameDataNearZero) {
    std::vector<double> near_zero_x, near_zero_y, far_x, far_y;
    for (int k = 0; k < 200; ++k) {
        near_zero_x.push_back(0.1 * (k % 7));
        near_zero_y.push_back(0.1 * (k % 5) + 0.05);
        far_x.push_back(1000000 + 0.1 * (k % 7));
        far_y.push_back(1000000 + 0.1 * (k % 5) + 0.05);
    }
    const TwoSampleExact near =
        ComputeTwoSampleExact(SummaryOf(near_zero_x), SummaryOf(near_zero_y), "", near_zero_x, near_zero_y, {});
    const TwoSampleExact far = ComputeTwoSampleExact(SummaryOf(far_x), SummaryOf(far_y), "", far_x, far_y, {});
    EXPECT_NEAR(far.pooled_t.t, near.pooled_t.t, 1e-6);
    EXPECT_NEAR(far.welch_t.df, near.welch_t.df, 1e-4);
    EXPECT_NEAR(far.cohens_d.ci.low, near.cohens_d.ci.low, 1e-6);
    EXPECT_NEAR(far.levene.f, near.levene.f, 1e-5);
    EXPECT_NEAR(far.brown_forsythe.f, near.brown_forsythe.f, 1e-5);
    EXPECT_EQ(far.mann_whitney.w, near.mann_whitney.w);
    EXPECT_NEAR(far.normality[0].w, near.normality[0].w, 1e-6);
}

}  // namespace
}  // namespace vz
