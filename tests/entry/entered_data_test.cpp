// The entered data taken in one piece: the undo history's order and bound, the comparison that
// tells the recovery file's writer whether anything changed, and the recovery file's text, read
// back exactly or refused when damaged.

#include "entry/entered_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry/entered_data_text.h"

namespace vz {
namespace {

constexpr int kMethods = 8;

// The data of a window just opened: 15 empty rows in every group.
EnteredData Fresh() {
    EnteredData data;
    for (SampleRows& rows : data.groups) rows = SampleRows::FromTexts(std::vector<std::string>(15));
    return data;
}

// Rows typed into the first rows of a fresh group.
SampleRows Typed(std::vector<std::string> texts) {
    texts.resize(std::max<std::size_t>(texts.size(), 15));
    return SampleRows::FromTexts(std::move(texts));
}

EnteredData DataWith(int method, std::vector<std::string> first_group) {
    EnteredData data;
    data.method = method;
    data.groups[0] = SampleRows::FromTexts(std::move(first_group));
    return data;
}

// Every group's texts and every box, for comparing two pieces of data by content.
std::vector<std::string> Contents(const EnteredData& data) {
    std::vector<std::string> out = {std::to_string(data.method)};
    for (const GridWindow& w : data.windows)
        out.push_back(std::to_string(w.offset) + "/" + std::to_string(w.max_offset));
    for (const SampleRows& rows : data.groups) {
        out.push_back("group of " + std::to_string(rows.size()));
        for (const std::string& text : rows.Texts()) out.push_back(text);
    }
    const auto add = [&](const auto& boxes) { out.insert(out.end(), boxes.begin(), boxes.end()); };
    add(data.two_sample_boxes);
    add(data.anova_boxes);
    add(data.fourfold_boxes);
    add(data.rxc_boxes);
    add(data.graded_boxes);
    return out;
}

std::string TextOf(const EnteredData& data) {
    std::string text;
    EXPECT_TRUE(WriteEnteredDataText(data, [&](std::string_view piece) {
        text.append(piece);
        return true;
    }));
    return text;
}

TEST(UndoHistory, UndoGivesBackTheLastStepAndRedoTheDataItReplaced) {
    UndoHistory history(20);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(DataWith(0, {})).has_value());
    history.Record(DataWith(0, {"1"}));
    history.Record(DataWith(1, {"2"}));
    auto back = history.Undo(DataWith(2, {"3"}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->method, 1);
    back = history.Undo(DataWith(1, {"2 again"}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->groups[0].Text(0), "1");
    EXPECT_FALSE(history.CanUndo());
    auto again = history.Redo(DataWith(0, {"1"}));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->groups[0].Text(0), "2 again");  // what undo replaced, typing after the step included
    again = history.Redo(DataWith(1, {}));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->method, 2);
    EXPECT_FALSE(history.CanRedo());
    // A new step drops what could be redone.
    history.Undo(DataWith(2, {}));
    EXPECT_TRUE(history.CanRedo());
    history.Record(DataWith(5, {}));
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, KeepsTheLastStepsUpToItsLimit) {
    UndoHistory history(20);
    for (int step = 0; step < 25; ++step) history.Record(DataWith(step % kMethods, {std::to_string(step)}));
    EXPECT_EQ(history.undo_steps(), 20u);
    std::vector<std::string> firsts;
    while (auto back = history.Undo(EnteredData())) firsts.emplace_back(back->groups[0].Text(0));
    ASSERT_EQ(firsts.size(), 20u);
    EXPECT_EQ(firsts.front(), "24");
    EXPECT_EQ(firsts.back(), "5");
}

// A step of `rows` rows of its own (one group holding them).
EnteredData StepOfRows(int tag, std::size_t rows) {
    return DataWith(tag % kMethods, std::vector<std::string>(rows, std::to_string(tag)));
}

TEST(UndoHistory, HoldsNoMoreRowsThanItsBudgetButAlwaysTheLastStep) {
    constexpr std::size_t kBudget = 3 * SampleRows::kPieceRows;
    UndoHistory history(20, kBudget);
    // Small steps: all twenty kept.
    for (int step = 0; step < 20; ++step) history.Record(StepOfRows(step, 10));
    EXPECT_EQ(history.undo_steps(), 20u);
    // Large steps: the oldest go until the rest fit, and a step larger than the whole budget is
    // still kept when it is the last one.
    history.Record(StepOfRows(20, 2 * SampleRows::kPieceRows));
    EXPECT_EQ(history.undo_steps(), 20u);
    history.Record(StepOfRows(21, SampleRows::kPieceRows));  // the two large ones fill the budget
    EXPECT_EQ(history.undo_steps(), 2u);
    EXPECT_EQ(history.HeldRows(), kBudget);
    history.Record(StepOfRows(22, 5 * SampleRows::kPieceRows));
    EXPECT_EQ(history.undo_steps(), 1u);
    EXPECT_EQ(history.HeldRows(), 5 * SampleRows::kPieceRows);

    // The same rows recorded again (method switches and undos over loaded data) are held once.
    const EnteredData loaded = StepOfRows(23, 2 * SampleRows::kPieceRows);
    UndoHistory switches(20, kBudget);
    for (int step = 0; step < 10; ++step) switches.Record(loaded);
    EXPECT_EQ(switches.undo_steps(), 10u);
    EXPECT_EQ(switches.HeldRows(), 2 * SampleRows::kPieceRows);

    // After an undo the data it replaced are kept for redo, even when the step before must go.
    UndoHistory back(20, kBudget);
    back.Record(StepOfRows(1, 2 * SampleRows::kPieceRows));
    back.Record(StepOfRows(2, 2 * SampleRows::kPieceRows));
    EXPECT_EQ(back.undo_steps(), 1u);
    auto shown = back.Undo(StepOfRows(3, 2 * SampleRows::kPieceRows));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->groups[0].Text(0), "2");
    EXPECT_FALSE(back.CanUndo());
    auto again = back.Redo(*shown);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->groups[0].Text(0), "3");
    auto undone = back.Undo(*again);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->groups[0].Text(0), "2");
}

TEST(EnteredData, SameDataMeansNothingChangedSinceTheCopy) {
    SampleList list;
    list.Assign({"1.50", "2"});
    EnteredData a;
    a.groups[3] = list.rows();
    a.rxc_boxes[11] = "4";
    EnteredData b = a;
    EXPECT_TRUE(SameEnteredData(a, b));
    EXPECT_TRUE(a.HoldsText());

    list.Set(0, "1.5");
    b.groups[3] = list.rows();
    EXPECT_FALSE(SameEnteredData(a, b));
    b = a;
    b.rxc_boxes[11] = "5";
    EXPECT_FALSE(SameEnteredData(a, b));
    b = a;
    b.windows[1].offset = 1;
    EXPECT_FALSE(SameEnteredData(a, b));
    b = a;
    b.method = 7;
    EXPECT_FALSE(SameEnteredData(a, b));

    EnteredData empty;
    empty.groups[0] = SampleRows::FromTexts(std::vector<std::string>(15));
    EXPECT_FALSE(empty.HoldsText());
}

TEST(EnteredDataText, ReadsBackEveryTextExactly) {
    EnteredData data = Fresh();
    data.method = 2;
    std::vector<std::string> long_group;
    for (std::size_t k = 0; k < SampleRows::kPieceRows + 20; ++k) long_group.push_back(std::to_string(k % 7) + ".50");
    data.groups[0] = SampleRows::FromTexts({"1.50", "", "-", " 2 ", "0.0001"});
    data.groups[1] = SampleRows::FromTexts({"a\\b", "two\nlines", "cr\r", "\\n", "第1组", "\\"});
    data.groups[2] = SampleRows::FromTexts(long_group);
    data.groups[4] = SampleRows::FromTexts(std::vector<std::string>(15));
    data.windows = {GridWindow{0, 5}, GridWindow{3, 4100}};
    data.two_sample_boxes = {"12", "1.0", "5", "", "", "。"};
    data.anova_boxes[8] = "30";
    data.fourfold_boxes = {"1", "2", "3", "4"};
    data.rxc_boxes[11] = "11";
    data.graded_boxes[0] = "7";

    const std::string text = TextOf(data);
    const auto back = ReadEnteredDataText(text, kMethods);
    ASSERT_TRUE(back);
    EXPECT_EQ(Contents(*back), Contents(data));
    // The values and sums are those of the texts.
    EXPECT_EQ(back->groups[0].Value(0), 15000);
    EXPECT_EQ(back->groups[0].sums().count(), 3);
    EXPECT_EQ(back->groups[2].sums().RawSum(), data.groups[2].sums().RawSum());
    // Written again, the same text.
    EXPECT_EQ(TextOf(*back), text);
}

TEST(EnteredDataText, AStoppedSinkStopsTheWriting) {
    EnteredData data;
    data.groups[0] = SampleRows::FromTexts(std::vector<std::string>(100'000, "123.4567"));
    int pieces = 0;
    EXPECT_FALSE(WriteEnteredDataText(data, [&](std::string_view) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);
}

TEST(EnteredDataText, RefusesEveryFileCutShort) {
    EnteredData data = Fresh();
    data.method = 3;
    data.groups[1] = Typed({"1", "2", ""});
    data.fourfold_boxes = {"10", "20", "30", "40"};
    const std::string text = TextOf(data);
    ASSERT_TRUE(ReadEnteredDataText(text, kMethods));
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(ReadEnteredDataText(std::string_view(text).substr(0, n), kMethods)) << "first " << n << " bytes";
}

TEST(EnteredDataText, RefusesDamagedFiles) {
    EnteredData data = Fresh();
    data.groups[0] = Typed({"1", "2"});
    data.groups[1] = Typed({"3", "4"});
    const std::string good = TextOf(data);
    ASSERT_TRUE(ReadEnteredDataText(good, kMethods));
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"another format", replaced("Vizezuv recovery 1", "Vizezuv recovery 2")},
        {"method beyond the last", replaced("method 0", "method 8")},
        {"negative method", replaced("method 0", "method -1")},
        {"method not a number", replaced("method 0", "method x")},
        {"offset past its maximum", replaced("window 0 0 5", "window 0 6 5")},
        {"window past the longest list", replaced("window 1 0 5", "window 1 0 16")},
        {"windows swapped", replaced("window 0 0 5", "window 1 0 5")},
        {"fewer rows than counted", replaced("group 5 15", "group 5 16")},
        {"more rows than counted", replaced("group 2 15", "group 2 14")},
        {"a box too few", replaced("boxes Text11 4", "boxes Text11 3")},
        {"unknown escape", replaced("\n1\n", "\n\\x\n")},
        {"escape at the end of a line", replaced("\n1\n", "\n1\\\n")},
        {"carriage return in a line", replaced("\n1\n", "\n1\r\n")},
        {"text after the end", good + "1\n"},
        {"blank after a number", replaced("method 0", "method 0 ")},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReadEnteredDataText(c.text, kMethods)) << c.name;
}

}  // namespace
}  // namespace vz
