// The paired t-test, the two-sample t-test and the correlation and regression, each checked by
// the exact texts of its captions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/sample_list.h"
#include "stats/measurement/correlation.h"
#include "stats/measurement/paired_t.h"
#include "stats/measurement/two_sample_t.h"
#include "support/worked_examples.h"

namespace vz {
namespace {

using Rows = std::vector<std::string>;

}  // namespace

// Readable failure messages: every caption text in order.
void PrintTo(const PairedTCaptions& p, std::ostream* os) {
    *os << "{" << p.n << " | " << p.mean_difference << " | " << p.sd << " | " << p.c05 << " | " << p.c01 << " | "
        << p.c001 << " | " << p.result << "}";
}
// Printers that gtest uses in failure messages, so a mismatch shows every caption text rather than
// raw bytes.
void PrintTo(const TwoSampleTCaptions& p, std::ostream* os) {
    *os << "{" << p.c05 << " | " << p.c01 << " | " << p.c001 << " | " << p.result << "}";
}
void PrintTo(const CorrelationCaptions& p, std::ostream* os) {
    *os << "{" << p.n << " | " << p.r << " | " << p.t << " | " << p.c05 << " | " << p.c01 << " | " << p.c001 << " | "
        << p.judgement << " | " << p.equation << " | " << p.slope << " | " << p.intercept << "}";
}

namespace {

// The two lists of the grid holding the given rows (item k of each list forms pair k).
struct Grid {
    // Item k of list 0 and item k of list 1 form row k of the grid.
    PairedSampleLists lists;
    Grid(const Rows& first, const Rows& second) {
        lists.list(0).Assign(first);
        lists.list(1).Assign(second);
    }
};

// The paired test works from the sums of the pair differences.
PairedTCaptions Paired(const Rows& first, const Rows& second) {
    const Grid grid(first, second);
    return ComputePairedT(grid.lists.difference_sums());
}

// Correlation works from the sums of the pairs themselves, not from their differences.
CorrelationCaptions Correlation(const Rows& x, const Rows& y) {
    const Grid grid(x, y);
    return RecomputeCorrelation(grid.lists.pair_sums());
}

Rows RowsOf(const std::vector<const char*>& texts) { return Rows(texts.begin(), texts.end()); }

// The caption structs of a worked example's captions, in caption order.
PairedTCaptions PairedTOf(const std::array<const char*, 7>& c) { return {c[0], c[1], c[2], c[3], c[4], c[5], c[6]}; }
// Caption arrays map onto the struct fields in declaration order.
TwoSampleTCaptions TwoSampleTOf(const std::array<const char*, 4>& c) { return {c[0], c[1], c[2], c[3]}; }
CorrelationCaptions CorrelationOf(const std::array<const char*, 10>& c) {
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]};
}

// Rows of values near `offset`: offset + 0.1·(k mod 7) for group 1, a spread of 0.1 around it.
Rows NearOffset(const char* offset_text, int count, int step) {
    Rows rows;
    // Each row is the offset followed by one decimal digit, (k·step) mod 10. For example, offset
    // 1000000 with step 3 gives 1000000.0, 1000000.3, 1000000.6, 1000000.9, 1000000.2, and so on.
    for (int k = 0; k < count; ++k) rows.push_back(std::string(offset_text) + "." + std::to_string((k * step) % 10));
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Paired t-test

TEST(PairedT, WorkedExamples) {
    for (const worked::PairedTExample& e : worked::kPairedT)
        EXPECT_EQ(Paired(RowsOf(e.first), RowsOf(e.second)), PairedTOf(e.captions)) << e.name;
}

TEST(PairedT, OnlyCompletePairsOfNumbersCount) {
    // The expected captions come from three clean pairs. Each case hides those same pairs among
    // rows that must be skipped.
    const PairedTCaptions expected = Paired({"1", "2", "3"}, {"2", "4", "5"});
    const struct {
        const char* name;
        Rows first;
        Rows second;
    } cases[] = {
        {"empty rows between", {"", "1", "2", "", "3"}, {"", "2", "4", "", "5"}},
        {"trailing value without partner", {"1", "2", "3", "9"}, {"2", "4", "5"}},
        {"texts that are not numbers", {"1", "-", "2", "3", "abc"}, {"2", "8", "4", "5", "1"}},
    };
    // Blank rows, an unpaired trailing value, and rows where either text is not a number all drop
    // out of the pairing.
    for (const auto& c : cases) EXPECT_EQ(Paired(c.first, c.second), expected) << c.name;
}

TEST(PairedT, NoResultWithoutSpreadOrWithFewerThanTwoPairs) {
    // Fewer than two pairs leave every caption empty, which is the default-constructed struct.
    EXPECT_EQ(Paired({"5"}, {"2"}), PairedTCaptions{}) << "one pair";
    EXPECT_EQ(Paired({}, {}), PairedTCaptions{}) << "no pair";
}

TEST(PairedT, ValuesWithManyCommonLeadingDigitsGiveTheSameResultAsShiftedOnes) {
    // Group 1 near 1,000,000 and group 2 near 0: the differences share six leading digits.
    const Rows near_million = NearOffset("1000000", 1000, 3);
    const Rows near_zero = NearOffset("0", 1000, 3);
    const Rows second = NearOffset("0", 1000, 7);
    const PairedTCaptions shifted = Paired(near_zero, second);
    const PairedTCaptions far = Paired(near_million, second);
    ASSERT_FALSE(shifted.result.empty());
    EXPECT_EQ(far.sd, shifted.sd);
    EXPECT_EQ(far.n, shifted.n);
    EXPECT_EQ(far.c05, shifted.c05);
    EXPECT_NE(far.result, shifted.result);  // the mean difference differs by 1,000,000
    // The mean difference caption keeps all the leading digits of the shifted mean.
    EXPECT_EQ(far.mean_difference.substr(0, 7), "1000000");
}

// ---------------------------------------------------------------------------------------------
// Two-sample t-test

TEST(TwoSampleT, WorkedExamples) {
    for (const worked::TwoSampleTExample& e : worked::kTwoSampleT) {
        // Copies the example's six texts into the array of strings that ComputeTwoSampleT takes:
        // mean, SD and size of group 1, then the same for group 2.
        const std::array<std::string, 6> boxes = {e.boxes[0], e.boxes[1], e.boxes[2],
                                                  e.boxes[3], e.boxes[4], e.boxes[5]};
        EXPECT_EQ(ComputeTwoSampleT(boxes), TwoSampleTOf(e.captions)) << e.name;
    }
}

TEST(TwoSampleT, ResultsFromTheSixSummaryTexts) {
    using Boxes = std::array<std::string, 6>;
    // Means 10 and 12.4 with SD 2 and size 10 each give SE = 2·√(1/10 + 1/10) = 0.8944 and t =
    // 2.4/0.8944 = 2.6833. With df 18, the 5% critical value is 2.101.
    const TwoSampleTCaptions example{"2.101", "2.878", "3.922", "t = 2.6833  p < 0.05"};
    const TwoSampleTCaptions none{};
    const struct {
        const char* name;
        Boxes boxes;
        TwoSampleTCaptions expected;
    } cases[] = {
        {"displayed four-decimal texts", {"10.0000", "2.0000", "10", "12.4000", "2.0000", "10"}, example},
        {"blanks around the texts", {" 10 ", "2", "10 ", "12.4", " 2", "10"}, example},
        {"negative means", {"-12.4", "2", "10", "-10", "2", "10"}, example},
        {"equal means, unequal SDs and sizes",
         {"5", "1", "8", "5", "3", "9"},
         {"2.131", "2.947", "4.073", "t = 0.0000  p > 0.05"}},
        {"df 45 takes the row of 40",
         {"10", "2", "20", "11", "2", "27"},
         {"2.021", "2.704", "3.551", "t = 1.6948  p > 0.05"}},
        {"fractional sizes", {"10", "2", "5.5", "13", "2", "6"}, {"2.262", "3.250", "4.781", "t = 2.5410  p < 0.05"}},
        {"empty mean", {"", "2", "10", "12.4", "2", "10"}, none},
        {"mean not a number", {"10", "2", "10", "-", "2", "10"}, none},
        {"SD of 0.0000", {"10", "2", "10", "12.4", "0.0000", "10"}, none},
        {"empty size", {"10", "2", "10", "12.4", "2", ""}, none},
        {"size not beginning with a number", {"10", "2", "n", "12.4", "2", "10"}, none},
        {"text beginning with a number", {"10", "2a", "10", "12.4", "2", "10"}, none},
        {"df below 1", {"10", "2", "1", "12.4", "2", "1.5"}, none},
        {"negative size", {"10", "2", "-5", "12.4", "2", "10"}, none},
    };
    // The cases show the table rows in use. Sizes 20 and 27 give df 45, which reads the row of 40.
    // Fractional sizes 5.5 and 6 give df 9.5, which reads the row of 9 (2.262). Sizes 1 and 1.5
    // give df 0.5, which yields no captions.
    for (const auto& c : cases) EXPECT_EQ(ComputeTwoSampleT(c.boxes), c.expected) << c.name;
}

TEST(TwoSampleT, SizesOfOneAndTwoGiveOneDegreeOfFreedom) {
    // Sc² = 2²·1 / 1 = 4, SE = √(1.5 · 4) = 2.4495, t = 3 / 2.4495 = 1.2247.
    EXPECT_EQ(ComputeTwoSampleT({"10", "5", "1", "13", "2", "2"}),
              (TwoSampleTCaptions{"12.71", "63.66", "636.6", "t = 1.2247  p > 0.05"}));
}

// ---------------------------------------------------------------------------------------------
// Correlation and regression

TEST(Correlation, WorkedExamples) {
    for (const worked::CorrelationExample& e : worked::kCorrelation)
        EXPECT_EQ(Correlation(RowsOf(e.x), RowsOf(e.y)), CorrelationOf(e.captions)) << e.name;
}

// An r that rounds to 1.0000 shows the perfect-correlation judgement with an empty t. A constant Y
// still gives a line but an empty r. A constant X gives no line at all, yet its critical values
// still show.
TEST(Correlation, SignsRoundingAndDegenerateTables) {
    const struct {
        const char* name;
        Rows x;
        Rows y;
        CorrelationCaptions expected;
    } cases[] = {
        {"negative r, positive t",
         {"1", "2", "3", "4", "5"},
         {"4", "2", "1", "2", "1"},
         {"5", "-0.7746", "2.1213", "3.182", "5.841", "12.92", "p > 0.05", "Y=3.8000-0.6000X", "-0.6000", "3.8000"}},
        {"r of 0.99997 rounds to a perfect correlation",
         {"1", "2", "3", "4"},
         {"1", "2.02", "3", "4"},
         {"4", "1.0000", "", "4.303", "9.925", "31.60", "完全正相关", "Y=0.0100+0.9980X", "+0.9980", "0.0100"}},
        {"every Y equal: horizontal line, r undefined",
         {"1", "2", "3", "4"},
         {"5", "5", "5", "5"},
         {"4", "", "", "4.303", "9.925", "31.60", "p > 0.05", "Y=5.0000+0.0000X", "+0.0000", "5.0000"}},
        {"every X equal: no line",
         {"3", "3", "3"},
         {"1", "2", "4"},
         {"3", "", "", "12.71", "63.66", "636.6", "p > 0.05", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Correlation(c.x, c.y), c.expected) << c.name;
}

TEST(Correlation, OnlyCompletePairsOfNumbersCount) {
    const CorrelationCaptions expected = Correlation({"1", "2", "3", "4", "5"}, {"2", "4", "5", "4", "5"});
    // The blank X row drops its Y of 9, and the trailing 6 has no partner, so the five pairs of
    // the expected case remain.
    EXPECT_EQ(Correlation({"1", "2", "", "3", "4", "5", "6"}, {"2", "4", "9", "5", "4", "5"}), expected)
        << "X without Y, trailing X";
    EXPECT_EQ(Correlation({"1", "2", "-", "3", "4", "x", "5"}, {"2", "4", "7", "5", "4", "8", "5"}), expected)
        << "rows that are not numbers";
    // Two pairs leave every caption empty.
    EXPECT_EQ(Correlation({"1", "2", "3"}, {"2", "4"}), CorrelationCaptions{}) << "two pairs";
    EXPECT_EQ(Correlation({}, {}), CorrelationCaptions{}) << "no pair";
}

TEST(Correlation, CriticalValuesOfTheRowsAroundDf1000) {
    // Builds n pairs with x = k and y = 37k mod 101.
    const auto pairs = [](int n) {
        Rows x, y;
        for (int k = 0; k < n; ++k) {
            x.push_back(std::to_string(k));
            y.push_back(std::to_string((k * 37) % 101));
        }
        return Correlation(x, y);
    };
    // 1002 pairs give df 1000, the last row of the table.
    const CorrelationCaptions df1000 = pairs(1002);
    EXPECT_EQ(df1000.n, "1002");
    EXPECT_EQ(std::vector({df1000.c05, df1000.c01, df1000.c001}),
              std::vector<std::string>({"1.962", "2.581", "3.300"}));
    // 1003 pairs give df 1001, beyond the last row, and read 1.960, 2.576 and 3.291, the two-sided
    // normal limits for 0.05, 0.01 and 0.001.
    const CorrelationCaptions df1001 = pairs(1003);
    EXPECT_EQ(std::vector({df1001.c05, df1001.c01, df1001.c001}),
              std::vector<std::string>({"1.960", "2.576", "3.291"}));
}

// Shifting both X and Y by one million leaves r, t, the judgement and the slope unchanged. Only
// the intercept moves, so it is not compared.
TEST(Correlation, ValuesWithManyCommonLeadingDigitsGiveTheSameRAndTAsShiftedOnes) {
    const Rows x_far = NearOffset("1000000", 2000, 3);
    const Rows y_far = NearOffset("1000000", 2000, 7);
    const Rows x_near = NearOffset("0", 2000, 3);
    const Rows y_near = NearOffset("0", 2000, 7);
    const CorrelationCaptions far = Correlation(x_far, y_far);
    const CorrelationCaptions near = Correlation(x_near, y_near);
    ASSERT_FALSE(near.r.empty());
    EXPECT_EQ(far.r, near.r);
    EXPECT_EQ(far.t, near.t);
    EXPECT_EQ(far.judgement, near.judgement);
    EXPECT_EQ(far.slope, near.slope);
}

}  // namespace
}  // namespace vz
