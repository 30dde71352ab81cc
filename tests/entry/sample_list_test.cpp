#include "entry/sample_list.h"

#include <gtest/gtest.h>

#include "entry/group_summary.h"

namespace vz {
namespace {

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

TEST(SampleList, ACopyOfTheValuesKeepsTheRowsAsTheyWere) {
    SampleList list;
    list.Assign({"1.5", "", "-", "-0.0001", "abc", "12345.6789", "0"});
    const ValueColumn copy = list.CopyValues();
    list.Set(0, "99");  // the copy does not follow
    EXPECT_EQ(copy.present, (std::vector<bool>{true, false, false, true, false, true, true}));
    EXPECT_EQ(copy.Doubles(), (std::vector<double>{1.5, -0.0001, 12345.6789, 0}));
    EXPECT_EQ(copy.values[5], 123456789);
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
    lists.list(1).Set(2, "-");                                     // no longer a number: the pair drops out
    EXPECT_EQ(lists.pair_sums().count(), 2);
    // Replacing a whole list (a paste) rebuilds the pairs.
    lists.list(1).Assign({"10", "20"});
    EXPECT_EQ(lists.pair_sums().count(), 2);
    EXPECT_DOUBLE_EQ(lists.pair_sums().y().Mean(), 15.0);
    lists.list(0).Clear();
    EXPECT_EQ(lists.pair_sums().count(), 0);
}

TEST(PairedSampleLists, ListsReplacedTogetherOrFilledElsewhereKeepTheirSums) {
    PairedSampleLists lists;
    lists.list(0).Assign({"1", "2"});
    lists.list(1).Assign({"9", "9"});
    lists.Assign({"1", "2", "3", "x"}, {"2", "", "5", "7"});  // an import
    EXPECT_EQ(lists.list(0).texts(), (std::vector<std::string>{"1", "2", "3", "x"}));
    EXPECT_EQ(lists.list(1).sums().count(), 3);
    EXPECT_EQ(lists.pair_sums().count(), 2);  // rows 1 and 3
    EXPECT_DOUBLE_EQ(lists.difference_sums().Mean(), -1.5);
    // The lists go on following single changes, and a list filled on another thread (a paste)
    // taken over whole rebuilds the pairs too.
    lists.list(0).Set(1, "4");
    lists.list(1).Set(1, "6");
    EXPECT_EQ(lists.pair_sums().count(), 3);
    SampleList pasted;
    pasted.Assign({"5"});
    lists.list(1).TakeRows(std::move(pasted));
    EXPECT_EQ(pasted.size(), 0u);
    EXPECT_EQ(lists.pair_sums().count(), 1);
    EXPECT_DOUBLE_EQ(lists.pair_sums().y().Mean(), 5.0);
}

TEST(SampleList, ClearingGivesTheRoomOfItsRowsBack) {
    SampleList list;
    list.Assign(std::vector<std::string>(100'000, "1.5"));
    list.Clear();
    EXPECT_EQ(list.texts().capacity(), 0u);
    EXPECT_EQ(list.sums().count(), 0);
}

}  // namespace
}  // namespace vz
