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
    lists.Restore(SampleRows::FromTexts({"1", "2", "3", "x"}),
                  SampleRows::FromTexts({"2", "", "5", "7"}));  // an import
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

TEST(SampleList, ClearingDropsItsRowsButNotACopyTakenBefore) {
    SampleList list;
    list.Assign(std::vector<std::string>(100'000, "1.5"));
    const SampleRows taken = list.rows();
    list.Clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_FALSE(list.rows().HasText());
    EXPECT_EQ(list.sums().count(), 0);
    EXPECT_EQ(taken.size(), 100'000u);
    EXPECT_EQ(taken.sums().count(), 100'000);
}

// A list long enough to span several pieces of shared storage.
std::vector<std::string> NumberedTexts(std::size_t n) {
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < n; ++k) texts.push_back(std::to_string(k) + ".50");
    return texts;
}

TEST(SampleList, TakenRowsStayAsTheyWereWhileTheListChanges) {
    const std::size_t n = 2 * SampleRows::kPieceRows + 7;
    SampleList list;
    list.Assign(NumberedTexts(n));
    const SampleRows taken = list.rows();
    const MomentSums sums_before = list.sums();

    list.Set(0, "-1");
    list.Set(n - 1, "x");
    list.Append("5");
    list.AppendEmpty(SampleRows::kPieceRows);
    EXPECT_EQ(list.size(), n + 1 + SampleRows::kPieceRows);
    EXPECT_EQ(list.Text(0), "-1");

    EXPECT_EQ(taken.size(), n);
    EXPECT_EQ(taken.Text(0), "0.50");
    EXPECT_EQ(taken.Text(n - 1), std::to_string(n - 1) + ".50");
    EXPECT_EQ(taken.Value(n - 1), static_cast<std::int64_t>(n - 1) * 10000 + 5000);
    EXPECT_EQ(taken.Text(n), "");
    EXPECT_EQ(taken.sums().count(), sums_before.count());
    EXPECT_EQ(taken.sums().RawSum(), sums_before.RawSum());
    EXPECT_FALSE(taken.SharesStorageWith(list.rows()));

    // Only the pieces that changed were copied: the middle one is still the very same storage.
    const std::size_t middle = SampleRows::kPieceRows + 3;
    EXPECT_EQ(taken.Text(middle).data(), list.Text(middle).data());
    EXPECT_NE(taken.Text(0).data(), list.Text(0).data());

    // Putting the rows back gives texts, values and sums as they were.
    list.Restore(taken);
    EXPECT_TRUE(list.rows().SharesStorageWith(taken));
    EXPECT_EQ(list.texts(), NumberedTexts(n));
    EXPECT_EQ(list.sums().RawSum(), sums_before.RawSum());
    // Writing the same text again changes nothing and keeps the storage shared.
    list.Set(5, "5.50");
    EXPECT_TRUE(list.rows().SharesStorageWith(taken));
    list.Set(5, "5.5");
    EXPECT_FALSE(list.rows().SharesStorageWith(taken));
    EXPECT_EQ(taken.Text(5), "5.50");
}

// Rows keep their texts side by side in one buffer per piece, and their values in 32 bits until a
// value needs more: every edit of any length or size, anywhere in a piece, must leave every other
// row's text, the values and the sums as a plain list of strings would have them, and a copy
// taken in between must not follow.
TEST(SampleList, EditsOfAnyLengthOrSizeLeaveEveryOtherRowAsItWas) {
    const std::vector<std::string> texts = {"",
                                            "1",
                                            "-12345.6789",
                                            "x",
                                            "0.5",
                                            "",
                                            "3*",
                                            "100000",
                                            "214748.3647",
                                            "-214748.3647",
                                            "-214748.3648",  // 32-bit ends
                                            "987654321.5"};
    std::vector<std::string> model = NumberedTexts(SampleRows::kPieceRows + 10);
    model[3] = "-9876543.21";  // the first piece holds 64-bit values from the start
    SampleList list;
    list.Assign(model);
    SampleRows copy;
    std::vector<std::string> copied;
    std::uint32_t seed = 7;
    const auto next = [&seed](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::size_t>(seed >> 8) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        switch (next(10)) {
            case 0:
                model.emplace_back(texts[next(texts.size())]);
                list.Append(model.back());
                break;
            case 1: {
                const std::size_t count = next(5);
                model.resize(model.size() + count);
                list.AppendEmpty(count);
                break;
            }
            case 2:
                copy = list.rows();
                copied = model;
                break;
            default: {
                // Mostly near the ends of pieces and of the list, where offsets move the most.
                const std::size_t k = next(3) == 0 ? next(model.size()) : model.size() - 1 - next(3);
                model[k] = texts[next(texts.size())];
                list.Set(k, model[k]);
            }
        }
    }
    ASSERT_EQ(list.texts(), model);
    ASSERT_EQ(copy.Texts(), copied);
    MomentSums sums;
    const ValueColumn values = list.CopyValues();
    ASSERT_EQ(values.values.size(), model.size());
    for (std::size_t k = 0; k < model.size(); ++k) {
        const auto value = Fixed4::FromText(model[k]);
        EXPECT_EQ(list.Value(k), value ? std::optional(value->raw()) : std::nullopt) << k;
        EXPECT_EQ(values.present[k], value.has_value()) << k;
        if (value) {
            EXPECT_EQ(values.values[k], value->raw()) << k;
            sums.Add(value->raw());
        }
    }
    EXPECT_EQ(list.sums().count(), sums.count());
    EXPECT_EQ(list.sums().RawSum(), sums.RawSum());
}

// Rows made from texts read where they lie (an imported column) are the rows the same texts make
// as strings, across pieces and with values that need 64 bits, each piece's rows read before the
// next is begun; a stop before a piece makes none.
TEST(SampleRows, RowsFromTextsWhereTheyLieAreThoseOfTheSameStrings) {
    std::vector<std::string> texts = NumberedTexts(2 * SampleRows::kPieceRows + 5);
    texts[1] = "";
    texts[2] = "3*";
    texts[SampleRows::kPieceRows + 1] = "987654321.5";
    texts.back() = "-0.0001";
    const SampleRows expected = SampleRows::FromTexts(texts);
    std::size_t done = 0;  // the rows before it are not read again
    const auto text_at = [&](std::size_t k) {
        EXPECT_GE(k, done);
        return std::string_view(texts[k]);
    };
    std::vector<std::size_t> starts;
    const SampleRows rows = SampleRows::FromTexts(texts.size(), text_at, [&](std::size_t start) {
        starts.push_back(done = start);
        return true;
    });
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, SampleRows::kPieceRows, 2 * SampleRows::kPieceRows}));
    ASSERT_EQ(rows.size(), texts.size());
    EXPECT_EQ(rows.Texts(), texts);
    for (std::size_t k = 0; k < texts.size(); ++k) ASSERT_EQ(rows.Value(k), expected.Value(k)) << k;
    EXPECT_EQ(rows.sums().count(), expected.sums().count());
    EXPECT_EQ(rows.sums().RawSum(), expected.sums().RawSum());

    done = 0;
    const SampleRows stopped = SampleRows::FromTexts(texts.size(), text_at, [&done](std::size_t start) {
        done = start;
        return start < 2 * SampleRows::kPieceRows;  // the last piece is not made
    });
    EXPECT_EQ(stopped.size(), 0u);
    EXPECT_EQ(stopped.sums().count(), 0);
}

TEST(SampleList, RowsWithoutAnyTextHoldNothing) {
    SampleList list;
    list.AppendEmpty(SampleRows::kPieceRows + 1);
    EXPECT_FALSE(list.rows().HasText());
    list.Set(SampleRows::kPieceRows, "-");  // not a number, but a text
    EXPECT_TRUE(list.rows().HasText());
}

TEST(PairedSampleLists, RestoringBothListsCountsThePairsAgain) {
    PairedSampleLists lists;
    lists.list(0).Assign({"1", "2", "3"});
    lists.list(1).Assign({"2", "", "5"});
    const SampleRows first = lists.list(0).rows();
    const SampleRows second = lists.list(1).rows();
    lists.list(0).Clear();
    lists.list(1).Assign({"7"});
    EXPECT_EQ(lists.pair_sums().count(), 0);
    lists.Restore(first, second);
    EXPECT_EQ(lists.pair_sums().count(), 2);
    EXPECT_DOUBLE_EQ(lists.difference_sums().Mean(), -1.5);  // differences -1 and -2
    lists.list(1).Set(1, "4");                               // the pairs follow typing again
    EXPECT_EQ(lists.pair_sums().count(), 3);
}

}  // namespace
}  // namespace vz
