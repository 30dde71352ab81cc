/*
 * Checks the captions that RankSumRidit produces for a graded two-group table: the group sizes,
 * grade totals and grand total, and the rank-sum and ridit z values with their verdicts. The
 * counts come either as text from the shared worked examples, read through ReadCountValues, or as
 * numbers directly. A table that fails must blank the results while keeping every total.
 */
#include "stats/counts/rank_sum_ridit.h"

#include <gtest/gtest.h>

#include <string>

#include "stats/counts/count_values.h"
#include "support/worked_examples.h"

namespace vz {
namespace {

TEST(RankSumRidit, WorkedExamples) {
    for (const worked::GradedExample& e : worked::kGraded) {
        SCOPED_TRACE(e.name);
        std::array<std::string, 8> texts;
        for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = e.cells[k];
        // Each example's eight texts are read as counts, the same way typed boxes would be.
        const RankSumRiditCaptions r = RankSumRidit(ReadCountValues(texts));
        // Totals are compared in this order: the two group sizes, the four grade totals, then the
        // grand total.
        const std::array<std::string, 7> totals = {
            r.n1, r.n2, r.column_totals[0], r.column_totals[1], r.column_totals[2], r.column_totals[3], r.grand_total};
        for (std::size_t k = 0; k < totals.size(); ++k) EXPECT_EQ(totals[k], e.totals[k]) << k;
        EXPECT_EQ(r.rank_sum_z, e.rank_sum_z);
        EXPECT_EQ(r.rank_sum_judgement, e.rank_sum_judgement);
        EXPECT_EQ(r.ridit_z, e.ridit_z);
        EXPECT_EQ(r.ridit_judgement, e.ridit_judgement);
        // computed is true exactly when a rank-sum z is shown.
        EXPECT_EQ(r.computed, !r.rank_sum_z.empty());
    }
}

TEST(RankSumRidit, GradedTables) {
    // In the second case the rank-sum z of 2.6010 is beyond 2.576 while the ridit z of 2.5403 is
    // not, so the two verdicts differ.
    const struct {
        const char* name;
        std::array<double, 8> counts;  // treatment grades 1..4, control grades 1..4
        const char* rank_sum_z;
        const char* rank_sum_judgement;
        const char* ridit_z;
        const char* ridit_judgement;
    } cases[] = {
        {"control group smaller: its rank sum", {3, 4, 5, 3, 5, 3, 1, 1}, "1.6979", "p > 0.05", "1.6688", "p > 0.05"},
        {"treatment group smaller", {10, 5, 3, 2, 4, 6, 8, 7}, "2.6010", "p < 0.01", "2.5403", "p < 0.05"},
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

// The group size 2.5 + 1 = 3.5 keeps its fraction in the caption instead of being rounded.
TEST(RankSumRidit, TotalsKeepTheirDecimals) { EXPECT_EQ(RankSumRidit({2.5, 1, 0, 0, 1, 2, 0, 0}).n1, "3.5"); }

// A single case, or an empty treatment group, gives no test, yet the totals are still shown, down
// to a grade total of 0.
TEST(RankSumRidit, FailuresBlankTheResultsAndKeepTheTotals) {
    const struct {
        const char* name;
        std::array<double, 8> counts;
        const char* n1;
        const char* grade4;
    } cases[] = {
        {"one case", {1, 0, 0, 0, 0, 0, 0, 0}, "1", "0"},
        {"treatment group empty", {0, 0, 0, 0, 5, 3, 0, 0}, "0", "0"},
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

}  // namespace
}  // namespace vz
