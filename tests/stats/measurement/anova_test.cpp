/*
 * Checks the panel's one-way ANOVA captions, built from nine text boxes that hold a mean, SD and n
 * for each of three groups. ComputeAnovaF turns the boxes into an F line and the texts of the 5%
 * and 1% critical values. Its optional result ({5, 12, 48} for the worked example) then feeds
 * ComputePairwiseQ and ComputePairwiseLsdT, which write the three pairwise lines. The tests cover
 * the worked examples, grids that must blank every line, means that share many leading digits,
 * group summaries from raw values, the spans of the q test, and the judging of q by its shown
 * value.
 */
#include "stats/measurement/anova.h"

#include <gtest/gtest.h>

#include "support/worked_examples.h"

namespace vz {
namespace {

// The nine boxes from three (mean, SD, n) triples.
AnovaSummaryTexts Boxes(std::array<const char*, 3> g1, std::array<const char*, 3> g2, std::array<const char*, 3> g3) {
    // The boxes run group by group as mean, SD, n, so group g's mean is box 3g.
    return {g1[0], g1[1], g1[2], g2[0], g2[1], g2[2], g3[0], g3[1], g3[2]};
}

AnovaSummaryTexts BoxesOf(const worked::AnovaBoxes& b) {
    return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]};
}

AnovaSummaryTexts Example() { return BoxesOf(worked::kAnovaWorkedBoxes); }

// The texts expected for the 5% and 1% critical values and for the F line.
struct FCase {
    const char* name;
    AnovaSummaryTexts boxes;
    const char* f05;
    const char* f01;
    const char* f_line;
};

TEST(AnovaF, WorkedExamples) {
    for (const worked::AnovaFExample& e : worked::kAnovaF) {
        const AnovaFCaptions out = ComputeAnovaF(BoxesOf(e.boxes));
        ASSERT_TRUE(out.result.has_value()) << e.name;
        EXPECT_EQ(out.critical.c05, e.f05) << e.name;
        EXPECT_EQ(out.critical.c01, e.f01) << e.name;
        EXPECT_EQ(out.f_line, e.f_line) << e.name;
    }
    // Both cases have df 2 and 12, hence critical values of 3.89 and 6.93; equal means give F = 0.
    const FCase cases[] = {
        {"equal means", Boxes({"10", "1", "5"}, {"10", "2", "5"}, {"10", "3", "5"}), "3.89", "6.93",
         "F = 0.0000  p > 0.05"},
        {"formatted summaries",
         Boxes({"10.0000", "2.0000", "5"}, {"12.0000", "2.0000", "5"}, {"14.0000", "2.0000", "5"}), "3.89", "6.93",
         "F = 5.0000  p < 0.05"},
    };
    for (const auto& c : cases) {
        const AnovaFCaptions out = ComputeAnovaF(c.boxes);
        ASSERT_TRUE(out.result.has_value()) << c.name;
        EXPECT_EQ(out.critical.c05, c.f05) << c.name;
        EXPECT_EQ(out.critical.c01, c.f01) << c.name;
        EXPECT_EQ(out.f_line, c.f_line) << c.name;
    }
    // The worked example gives F = 5 with 12 within df.
    EXPECT_EQ(ComputeAnovaF(Example()).result, (AnovaResult{5, 12, 48}));
}

TEST(AnovaF, IncompleteGridsBlankTheLines) {
    // Each grid has one unusable box or too few cases, for example three groups of n = 1 leave no
    // within df.
    const std::pair<const char*, AnovaSummaryTexts> cases[] = {
        {"empty mean", Boxes({"", "2", "5"}, {"12", "2", "5"}, {"14", "2", "5"})},
        {"mean without a number", Boxes({"10", "2", "5"}, {"-", "2", "5"}, {"14", "2", "5"})},
        {"SD of 0", Boxes({"10", "2", "5"}, {"12", "0.0000", "5"}, {"14", "2", "5"})},
        {"empty SD", Boxes({"10", "2", "5"}, {"12", "2", "5"}, {"14", "", "5"})},
        {"size of 0", Boxes({"10", "2", "0"}, {"12", "2", "5"}, {"14", "2", "5"})},
        {"size without a number", Boxes({"10", "2", "n"}, {"12", "2", "5"}, {"14", "2", "5"})},
        {"N of 3", Boxes({"10", "2", "1"}, {"12", "2", "1"}, {"14", "2", "1"})},
        {"N below 4", Boxes({"10", "2", "1"}, {"12", "2", "1"}, {"14", "2", "1.5"})},
        {"no spread within the groups", Boxes({"10", "2", "1"}, {"12", "2", "1"}, {"14", "2", "-1"})},
    };
    for (const auto& [name, boxes] : cases) {
        const AnovaFCaptions out = ComputeAnovaF(boxes);
        EXPECT_FALSE(out.result.has_value()) << name;
        EXPECT_EQ(out.f_line, "") << name;
        EXPECT_EQ(out.critical, CriticalTexts{}) << name;
        // Even when given a valid result, the pairwise functions must blank their lines from the
        // bad boxes alone and report that the F line is blank.
        const PairwiseCaptions q = ComputePairwiseQ(boxes, AnovaResult{5, 12, 48});
        EXPECT_TRUE(q.blank_f_line) << name;
        EXPECT_EQ(q.lines, (std::array<std::string, 3>{})) << name;
        EXPECT_TRUE(ComputePairwiseLsdT(boxes, AnovaResult{5, 12, 48}).blank_f_line) << name;
    }
}

TEST(AnovaF, MeansWithManyEqualLeadingDigitsGiveTheFOfTheShiftedData) {
    // Means of 1000000.1 to 1000000.3 differ only after seven digits, yet F must equal that of the
    // same data shifted to 0.1 to 0.3: SSB = 5·(0.01 + 0 + 0.01) = 0.1, MSB = 0.05, MSW = 0.01, so
    // F = 5.
    const auto near_million = Boxes({"1000000.1", "0.1", "5"}, {"1000000.2", "0.1", "5"}, {"1000000.3", "0.1", "5"});
    const auto near_zero = Boxes({"0.1", "0.1", "5"}, {"0.2", "0.1", "5"}, {"0.3", "0.1", "5"});
    const AnovaFCaptions shifted = ComputeAnovaF(near_zero);
    const AnovaFCaptions hard = ComputeAnovaF(near_million);
    EXPECT_EQ(shifted.f_line, "F = 5.0000  p < 0.05");
    EXPECT_EQ(hard.f_line, shifted.f_line);
    EXPECT_EQ(ComputePairwiseQ(near_million, hard.result).lines, ComputePairwiseQ(near_zero, shifted.result).lines);

    // The same from raw values: the group summaries are exact, so the spread of 0.1 survives.
    std::array<SampleList, 3> lists;
    // Each group lies −0.1, −0.1, 0, 0.1, 0.1 about its mean, so its SD is √(0.04/4) = 0.1,
    // matching the typed summaries above.
    const char* const rows[3][5] = {{"1000000.0", "1000000.0", "1000000.1", "1000000.2", "1000000.2"},
                                    {"1000000.1", "1000000.1", "1000000.2", "1000000.3", "1000000.3"},
                                    {"1000000.2", "1000000.2", "1000000.3", "1000000.4", "1000000.4"}};
    AnovaSummaryTexts boxes;
    for (std::size_t g = 0; g < 3; ++g) {
        for (const char* r : rows[g]) lists[g].Append(r);
        const GroupSummaryTexts s = ComputeAnovaGroupStats(lists[g]);
        // The summaries are written into the same box order that Boxes uses.
        boxes[3 * g] = s.mean;
        boxes[3 * g + 1] = s.sd;
        boxes[3 * g + 2] = s.n;
    }
    EXPECT_EQ(boxes[1], "0.1000");
    EXPECT_EQ(ComputeAnovaF(boxes).f_line, "F = 5.0000  p < 0.05");
}

TEST(AnovaGroupStats, SummariesOfTheRawValues) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        GroupSummaryTexts expected;
    };
    // An empty list gives a blank mean but still an SD of 0.0000 and an n of 0; a single value
    // gives an SD of 0.
    const Case cases[] = {
        {"1 2 3", {"1", "2", "3"}, {"2.0000", "1.0000", "3"}},
        {"empty rows anywhere are skipped", {"", "1", "", "2", "3", ""}, {"2.0000", "1.0000", "3"}},
        {"a row that is not a number is skipped", {"1", "-", "2", "3"}, {"2.0000", "1.0000", "3"}},
        {"one value", {"7.5"}, {"7.5000", "0.0000", "1"}},
        {"no value", {"", ""}, {"", "0.0000", "0"}},
        {"equal values", {"4", "4", "4"}, {"4.0000", "0.0000", "3"}},
        {"more than four decimals count rounded", {"1.23456", "1.23456"}, {"1.2346", "0.0000", "2"}},
    };
    for (const auto& c : cases) {
        SampleList list;
        for (const char* r : c.rows) list.Append(r);
        EXPECT_EQ(ComputeAnovaGroupStats(list), c.expected) << c.name;
    }
}

TEST(PairwiseQ, WorkedExamples) {
    for (const worked::PairwiseExample& e : worked::kPairwiseQ) {
        const AnovaSummaryTexts boxes = BoxesOf(e.boxes);
        const PairwiseCaptions q = ComputePairwiseQ(boxes, ComputeAnovaF(boxes).result);
        EXPECT_FALSE(q.blank_f_line) << e.name;
        for (std::size_t p = 0; p < 3; ++p) EXPECT_EQ(q.lines[p], e.lines[p]) << e.name;
    }
}

// The pairs run 1–2, 1–3, 2–3. A span is 3 for the highest against the lowest mean and 2 for
// neighbours, and every pair gets 2 when means tie.
TEST(PairwiseQ, SpansFollowTheNumericRankingOfTheMeans) {
    const std::pair<std::array<double, 3>, std::array<int, 3>> cases[] = {
        {{10, 12, 14}, {2, 3, 2}},
        {{14, 10, 12}, {3, 2, 2}},  // group 3 in the middle
        {{12, 14, 10}, {2, 2, 3}},
        {{10, 10, 12}, {2, 2, 2}},  // a tie: the middle equals a tied mean
        {{12, 10, 12}, {2, 2, 2}},
        {{5, 5, 5}, {2, 2, 2}},
        {{10.00001, 10.00002, 12}, {2, 2, 2}},  // equal to four decimals: a tie
        {{-2, -1, 3}, {2, 3, 2}},               // negative means ranked by value, not by text
        {{-14, -10, -12}, {3, 2, 2}},
        {{2e9, 5e8, 1e9}, {3, 2, 2}},  // means of 10^9 and more
    };
    for (const auto& [means, spans] : cases)
        EXPECT_EQ(PairSpans(means), spans) << means[0] << " " << means[1] << " " << means[2];
}

TEST(PairwiseQ, QIsJudgedAsShown) {
    // d = 2.7548 over SE √0.8 gives 3.07996, shown as 3.0800: it reaches q05 = 3.08 (span 2, df 12).
    const auto boxes = Boxes({"10", "2", "5"}, {"12.7548", "2", "5"}, {"20", "2", "5"});
    // The line says p < 0.05 even though the unrounded q of 3.07996 falls short of 3.08.
    EXPECT_EQ(ComputePairwiseQ(boxes, ComputeAnovaF(boxes).result).lines[0], "第1组与第2组比较：q = 3.0800  p < 0.05");
}

TEST(PairwiseQ, WithinDfBelowFiveEmptiesTheLines) {
    const auto boxes = Boxes({"10", "2", "3"}, {"12", "2", "2"}, {"14", "2", "2"});
    const AnovaFCaptions f = ComputeAnovaF(boxes);
    ASSERT_TRUE(f.result.has_value());
    // N = 7 across three groups leaves 4 within df.
    EXPECT_EQ(f.result->within_df, 4);
    // The F critical values still show for df 2 and 4, but the q and LSD-t lines come out empty
    // without blanking the F line.
    EXPECT_EQ(f.critical, (CriticalTexts{"6.94", "18.00"}));
    for (const PairwiseCaptions& lines : {ComputePairwiseQ(boxes, f.result), ComputePairwiseLsdT(boxes, f.result)}) {
        EXPECT_FALSE(lines.blank_f_line);
        EXPECT_EQ(lines.lines, (std::array<std::string, 3>{}));
    }
}

TEST(PairwiseLsdT, WorkedExampleAndEqualMeans) {
    const auto boxes = BoxesOf(worked::kLsdTWorked.boxes);
    const PairwiseCaptions t = ComputePairwiseLsdT(boxes, ComputeAnovaF(boxes).result);
    EXPECT_FALSE(t.blank_f_line);
    for (std::size_t p = 0; p < 3; ++p) EXPECT_EQ(t.lines[p], worked::kLsdTWorked.lines[p]);

    const auto tied = Boxes({"10", "2", "5"}, {"10", "2", "5"}, {"14", "2", "5"});
    // Equal means give t = 0 and a P of exactly 1.
    EXPECT_EQ(ComputePairwiseLsdT(tied, ComputeAnovaF(tied).result).lines[0],
              "第1组与第2组比较：LSD-t=0.0000 p=1.0000");
}

}  // namespace
}  // namespace vz
