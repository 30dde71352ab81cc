#include "stats/counts/rank_sum_ridit.h"

#include <gtest/gtest.h>

#include "stats/counts/count_judgement.h"

namespace vz {
namespace {

TEST(RankSumRidit, GradedTables) {
    const struct {
        const char* name;
        std::array<double, 8> counts;  // treatment grades 1..4, control grades 1..4
        const char* rank_sum_z;
        const char* rank_sum_judgement;
        const char* ridit_z;
        const char* ridit_judgement;
    } cases[] = {
        {"equal groups: the treatment group's rank sum", {5, 10, 8, 2, 12, 8, 4, 1}, "2.0960", "p < 0.05", "2.0086",
         "p < 0.05"},
        {"control group smaller: its rank sum", {3, 4, 5, 3, 5, 3, 1, 1}, "1.6979", "p > 0.05", "1.6688", "p > 0.05"},
        {"treatment group smaller", {10, 5, 3, 2, 4, 6, 8, 7}, "2.6010", "p < 0.01", "2.5403", "p < 0.05"},
        {"three grades used", {5, 10, 8, 0, 12, 8, 4, 0}, "2.0414", "p < 0.05", "1.9356", "p > 0.05"},
        {"both beyond 2.576", {1, 2, 3, 9, 6, 5, 4, 0}, "3.4943", "p < 0.01", "3.4363", "p < 0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RankSumRiditCaptions r = RankSumRidit(c.counts);
        EXPECT_TRUE(r.computed);
        EXPECT_EQ(r.rank_sum_z, c.rank_sum_z);
        EXPECT_EQ(r.rank_sum_judgement, c.rank_sum_judgement);
        EXPECT_EQ(r.ridit_z, c.ridit_z);
        EXPECT_EQ(r.ridit_judgement, c.ridit_judgement);
    }
}

TEST(RankSumRidit, Totals) {
    const RankSumRiditCaptions r = RankSumRidit({5, 10, 8, 2, 12, 8, 4, 1});
    EXPECT_EQ(r.n1, "25");
    EXPECT_EQ(r.n2, "25");
    EXPECT_EQ(r.column_totals, (std::array<std::string, 4>{"17", "18", "12", "3"}));
    EXPECT_EQ(r.grand_total, "50");
    // A fourth grade without cases shows no total once the results are computed.
    EXPECT_EQ(RankSumRidit({5, 10, 8, 0, 12, 8, 4, 0}).column_totals[3], "");
    EXPECT_EQ(RankSumRidit({2.5, 1, 0, 0, 1, 2, 0, 0}).n1, "3.5");
}

TEST(RankSumRidit, FailuresBlankTheResultsAndKeepTheTotals) {
    const struct {
        const char* name;
        std::array<double, 8> counts;
        const char* n1;
        const char* grade4;
    } cases[] = {
        {"nothing typed", {}, "0", "0"},
        {"one case", {1, 0, 0, 0, 0, 0, 0, 0}, "1", "0"},
        {"control group empty", {5, 10, 8, 2, 0, 0, 0, 0}, "25", "2"},
        {"treatment group empty", {0, 0, 0, 0, 5, 3, 0, 0}, "0", "0"},
        {"all cases in one grade", {5, 0, 0, 0, 7, 0, 0, 0}, "5", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RankSumRiditCaptions r = RankSumRidit(c.counts);
        EXPECT_FALSE(r.computed);
        for (const std::string& s : {r.rank_sum_z, r.rank_sum_judgement, r.ridit_z, r.ridit_judgement})
            EXPECT_EQ(s, "");
        EXPECT_EQ(r.n1, c.n1);
        EXPECT_EQ(r.column_totals[3], c.grade4);
    }
}

TEST(CountJudgement, NormalDeviatesReachTheirCriticalValues) {
    EXPECT_EQ(JudgeTwoLevels(1.9599, 1.96, 2.576), "p > 0.05");
    EXPECT_EQ(JudgeTwoLevels(1.96, 1.96, 2.576), "p < 0.05");
    EXPECT_EQ(JudgeTwoLevels(2.5759, 1.96, 2.576), "p < 0.05");
    EXPECT_EQ(JudgeTwoLevels(2.576, 1.96, 2.576), "p < 0.01");
}

}  // namespace
}  // namespace vz
