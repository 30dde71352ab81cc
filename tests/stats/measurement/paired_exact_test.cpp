// The exact statistics of the paired comparison, against R on a table of cases:
//   t.test(d)                                   t, df, P, 95% CI of the mean difference
//   dz <- mean(d)/sd(d); ncp_ci(dz*sqrt(n), n - 1)/sqrt(n)     d_z and its CI (ncp_ci as in
//                                               effect_size_test.cpp)
//   wilcox.test(d), shapiro.test(d), quantile(d, c(.25, .5, .75), type = 6)
// with d the differences first − second formed in ten-thousandths (round(x - y, 4)), as the
// program forms them: R's own x - y can differ in the last bit and break ties that are real.

#include "stats/measurement/paired_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../agrees_with_r.h"
#include "entry/sample_list.h"
#include "stats/measurement/paired_t.h"

namespace vz {
namespace {

// The two-group grid holding the pairs, as the panel's data.
struct Grid {
    PairedSampleLists lists;
    Grid(const std::vector<std::string>& first, const std::vector<std::string>& second) {
        lists.list(0).Assign(first);
        lists.list(1).Assign(second);
    }
    SampleSummary summary() const { return SummaryFromSums(lists.difference_sums()); }
    std::vector<double> differences() const { return PairDifferences(lists); }
    std::string panel_line() const { return ComputePairedT(lists.difference_sums()).result; }
};

TEST(PairedExact, AgreesWithR) {
    const struct {
        const char* name;
        std::vector<std::string> first;
        std::vector<std::string> second;
        double t, df, p, low, high;
        double dz, dz_low, dz_high;
        double v, v_p;
        bool exact;
        Quartiles q;
        double sw, sw_p;
    } cases[] = {
        // The sleep data of t.test's help page: a zero difference and ties.
        {"sleep",
         {"0.7", "-1.6", "-0.2", "-1.2", "-0.1", "3.4", "3.7", "0.8", "0.0", "2.0"},
         {"1.9", "0.8", "1.1", "0.1", "-0.1", "4.4", "5.5", "1.6", "4.6", "3.4"},
         -4.062127683,
         9,
         0.002832890197,
         -2.459885763,
         -0.7001142367,
         -1.284557563,
         -2.118016514,
         -0.4146277564,
         0,
         0.009090698016,
         false,
         {-1.95, -1.3, -0.95},
         0.8298713319,
         0.03334160863},
        // wilcox.test(x, y, paired = TRUE) of its help page: exact.
        {"help page",
         {"1.83", "0.50", "1.62", "2.48", "1.68", "1.88", "1.55", "3.06", "1.30"},
         {"0.878", "0.647", "0.598", "2.05", "1.06", "1.29", "1.06", "3.14", "1.29"},
         3.035375416,
         8,
         0.01617662743,
         0.1037787123,
         0.7599990655,
         1.011791805,
         0.1771476091,
         1.807169062,
         40,
         0.0390625,
         true,
         {-0.035, 0.49, 0.786},
         0.9213921177,
         0.4038901076},
        // The panel's worked example: pairs (1, 2), (2, 4), (3, 5), t = 5.0000 as a magnitude.
        {"worked example",
         {"1", "2", "3"},
         {"2", "4", "5"},
         -5,
         2,
         0.03774955135,
         -3.100884243,
         -0.2324490901,
         -2.886751346,
         -5.731805161,
         -0.1071610834,
         0,
         0.1735681666,
         false,
         {-2, -2, -1},
         0.75,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grid grid(c.first, c.second);
        const PairedExact r = ComputePairedExact(grid.summary(), grid.panel_line(), grid.differences(), {});
        EXPECT_R(r.t.t, c.t);
        EXPECT_R(r.t.df, c.df);
        EXPECT_R(r.t.p, c.p);
        EXPECT_R(r.difference_ci.low, c.low);
        EXPECT_R(r.difference_ci.high, c.high);
        EXPECT_R(r.dz.value, c.dz);
        EXPECT_R(r.dz.ci.low, c.dz_low);
        EXPECT_R(r.dz.ci.high, c.dz_high);
        EXPECT_EQ(r.wilcoxon.v, c.v);
        EXPECT_R(r.wilcoxon.p, c.v_p);
        EXPECT_EQ(r.wilcoxon.exact, c.exact);
        EXPECT_R(r.difference_quartiles.q1, c.q.q1);
        EXPECT_R(r.difference_quartiles.median, c.q.median);
        EXPECT_R(r.difference_quartiles.q3, c.q.q3);
        EXPECT_NEAR(r.normality.w, c.sw, 1e-9);
        EXPECT_NEAR(r.normality.p, c.sw_p, 1e-9);
        EXPECT_FALSE(r.verdict_contradicts) << grid.panel_line();
        EXPECT_TRUE(r.from_raw_data);
    }
}

TEST(PairedExact, VerdictContradictionIsFlagged) {
    // 46 pairs (df 45, the table's row of 40: 2.021) with differences 1.3007 and −0.6993 in turn:
    // t = 2.0172, so the panel says p > 0.05, while t.test(rep(c(1.3007, -0.6993), 23)) gives
    // P = 0.04967.
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (int k = 0; k < 46; ++k) {
        first.push_back(k % 2 == 0 ? "1.3007" : "-0.6993");
        second.push_back("0");
    }
    const Grid grid(first, second);
    const std::string line = grid.panel_line();
    ASSERT_EQ(line.substr(line.size() - 8), "p > 0.05");
    const PairedExact r = ComputePairedExact(grid.summary(), line);
    EXPECT_R(r.t.t, 2.0171569225);
    EXPECT_R(r.t.p, 0.0496681651);
    EXPECT_TRUE(r.verdict_contradicts);
}

TEST(PairedExact, DegenerateDataGiveNaNWithoutCrashing) {
    // The signed-rank test still ranks one difference or equal ones, as R does:
    // wilcox.test(3) and wilcox.test(c(1, 1, 1)).
    const struct {
        const char* name;
        std::vector<std::string> first;
        std::vector<std::string> second;
        double wilcoxon_p;
    } cases[] = {
        {"no pair", {}, {}, kNotComputable},
        {"one pair", {"5"}, {"2"}, 1},
        {"every difference equal", {"1", "2", "3"}, {"0", "1", "2"}, 0.1489146732},
        {"every difference 0", {"1", "2", "3"}, {"1", "2", "3"}, kNotComputable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grid grid(c.first, c.second);
        const PairedExact r = ComputePairedExact(grid.summary(), "", grid.differences(), {});
        EXPECT_TRUE(std::isnan(r.t.p));
        EXPECT_TRUE(std::isnan(r.difference_ci.low));
        EXPECT_TRUE(std::isnan(r.dz.value));
        EXPECT_TRUE(std::isnan(r.normality.p));
        EXPECT_R(r.wilcoxon.p, c.wilcoxon_p);
    }
    const Grid grid({"1", "2", "3"}, {"2", "4", "5"});
    const PairedExact cancelled = ComputePairedExact(grid.summary(), "", grid.differences(), [] { return true; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(std::isnan(cancelled.t.p));
}

}  // namespace
}  // namespace vz
