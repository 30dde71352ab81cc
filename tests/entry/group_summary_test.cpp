/*
 * Tests that ComputeGroupSummary turns the running sums a SampleList keeps into mean, SD and count
 * texts, means and SDs to four decimals. Each case builds a list from row texts and compares all
 * three texts at once.
 */
#include "entry/group_summary.h"

#include <gtest/gtest.h>

#include "entry/sample_list.h"

namespace vz {
namespace {

// A fresh list per call keeps one case's sums from reaching the next.
GroupSummaryTexts SummaryOf(std::initializer_list<const char*> rows) {
    SampleList list;
    for (const char* r : rows) list.Append(r);
    return ComputeGroupSummary(list.sums());
}

TEST(GroupSummary, MeanSdAndSizeOfAGroup) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> rows;
        GroupSummaryTexts expected;
    };
    // The SD divides by n-1: for 1, 2, 3 the squared deviations sum to 2, and 2/2 gives 1.0000.
    const Case cases[] = {
        {"three values", {"1", "2", "3"}, {"2.0000", "1.0000", "3"}},
        {"empty rows are skipped", {"", "1", "", "2", "3", ""}, {"2.0000", "1.0000", "3"}},
        {"a lone minus sign is not a value", {"1", "-", "2", "3"}, {"2.0000", "1.0000", "3"}},
        {"one value has no SD", {"4.5"}, {"4.5000", "0.0000", "1"}},
        {"no value at all", {"", ""}, {"", "0.0000", "0"}},
        {"values beyond four decimals count rounded", {"1.23456", "1.23456"}, {"1.2346", "0.0000", "2"}},
        {"large common leading digits keep their spread",
         {"1000000.1", "1000000.2", "1000000.3"},
         {"1000000.2000", "0.1000", "3"}},
        {"all values equal", {"7", "7", "7"}, {"7.0000", "0.0000", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryOf(c.rows), c.expected) << c.name;
}

}  // namespace
}  // namespace vz
