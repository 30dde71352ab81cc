#include "entry/sample_list.h"

#include <gtest/gtest.h>

#include "entry/entry_grid_model.h"
#include "entry/group_summary.h"

namespace vz {
namespace {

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
    const Case cases[] = {
        {"three values", {"1", "2", "3"}, {"2.0000", "1.0000", "3"}},
        {"empty rows are skipped", {"", "1", "", "2", "3", ""}, {"2.0000", "1.0000", "3"}},
        {"a lone minus sign is not a value", {"1", "-", "2", "3"}, {"2.0000", "1.0000", "3"}},
        {"one value has no SD", {"4.5"}, {"4.5000", "0.0000", "1"}},
        {"no value at all", {"", ""}, {"", "0.0000", "0"}},
        {"values beyond four decimals count rounded", {"1.23456", "1.23456"}, {"1.2346", "0.0000", "2"}},
        {"large common leading digits keep their spread",
         {"1000000.1", "1000000.2", "1000000.3"}, {"1000000.2000", "0.1000", "3"}},
        {"all values equal", {"7", "7", "7"}, {"7.0000", "0.0000", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryOf(c.rows), c.expected) << c.name;
}

TEST(SampleList, ChangingARowUpdatesTheSumsWithoutRescanning) {
    SampleList list;
    list.AppendEmpty(15);
    list.Set(0, "1");
    list.Set(1, "2");
    list.Set(2, "9");
    list.Set(2, "3");
    list.Set(20, "5");  // no such row: nothing is written
    EXPECT_EQ(list.size(), 15u);
    EXPECT_EQ(ComputeGroupSummary(list.sums()), (GroupSummaryTexts{"2.0000", "1.0000", "3"}));
    list.Set(1, "");
    EXPECT_EQ(list.sums().count(), 2);
    EXPECT_EQ(list.Text(99), "");
}

TEST(PairedSampleLists, PairSumsFollowEveryChangeOfEitherList) {
    PairedSampleLists lists;
    lists.list(0).AppendEmpty(5);
    lists.list(1).AppendEmpty(5);
    lists.list(0).Set(0, "1");
    lists.list(1).Set(0, "2");
    lists.list(0).Set(1, "2");  // partner still empty: no pair
    EXPECT_EQ(lists.pair_sums().count(), 1);
    lists.list(1).Set(1, "4");
    lists.list(0).Set(2, "3");
    lists.list(1).Set(2, "5");
    EXPECT_EQ(lists.difference_sums().count(), 3);
    EXPECT_DOUBLE_EQ(lists.difference_sums().Mean(), -5.0 / 3.0);  // differences -1, -2, -2
    lists.list(1).Set(2, "-");  // no longer a number: the pair drops out
    EXPECT_EQ(lists.pair_sums().count(), 2);
    // Replacing a whole list (a paste) rebuilds the pairs.
    lists.list(1).Assign({"10", "20"});
    EXPECT_EQ(lists.pair_sums().count(), 2);
    EXPECT_DOUBLE_EQ(lists.pair_sums().y().Mean(), 15.0);
    lists.list(0).Clear();
    EXPECT_EQ(lists.pair_sums().count(), 0);
}

TEST(EntryGridModel, GrowthAndNavigationOfTheTenRowWindow) {
    SampleList a;
    SampleList b;
    EntryGridModel grid({&a, &b});
    EXPECT_EQ(a.size(), 15u);
    EXPECT_EQ(grid.max_offset(), 5);

    // Typing in the last box at offset 0 leaves the range alone.
    grid.StoreEntry(0, 9, "5");
    EXPECT_EQ(grid.max_offset(), 5);
    EXPECT_EQ(a.Text(9), "5");

    // At offset 2 it raises the maximum to 6 and both lists to 16 rows.
    grid.SetOffset(2);
    grid.StoreEntry(1, 9, " 7 ");
    EXPECT_EQ(grid.max_offset(), 6);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_EQ(b.size(), 16u);
    EXPECT_EQ(b.Text(11), "7");  // stored trimmed

    // Enter in the last box scrolls while below the maximum, then does nothing.
    grid.SetOffset(5);
    EXPECT_EQ(grid.Next(9), EntryGridModel::Move::kScrolled);
    EXPECT_EQ(grid.offset(), 6);
    EXPECT_EQ(grid.Next(9), EntryGridModel::Move::kNone);
    EXPECT_EQ(grid.Next(3), EntryGridModel::Move::kFocusNext);
    EXPECT_EQ(grid.RowNumber(0), 7);

    grid.SetOffset(0);
    EXPECT_EQ(grid.Previous(0), EntryGridModel::Move::kNone);
    EXPECT_EQ(grid.Previous(4), EntryGridModel::Move::kFocusPrevious);

    a.Set(0, "-.5");
    EXPECT_EQ(grid.BoxText(0, 0), "-0.5");  // refilled boxes get their leading zero back
}

TEST(EntryGridModel, AReplacedListKeepsEveryVisibleRowBacked) {
    SampleList a;
    SampleList b;
    EntryGridModel grid({&a, &b});
    grid.SetOffset(3);
    a.Assign({"1", "2", "3"});
    grid.SetOffset(0);
    grid.AfterListReplaced(0);
    EXPECT_EQ(grid.max_offset(), 7);  // three rows + 4
    EXPECT_GE(a.size(), 17u);
    EXPECT_GE(b.size(), 17u);
    EXPECT_EQ(a.Text(2), "3");
}

}  // namespace
}  // namespace vz
