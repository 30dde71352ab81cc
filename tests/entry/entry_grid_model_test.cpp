#include "entry/entry_grid_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vz {
namespace {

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
    grid.AfterListReplaced(0);
    EXPECT_EQ(grid.offset(), 0);      // back to the top
    EXPECT_EQ(grid.max_offset(), 7);  // three rows + 4
    EXPECT_GE(a.size(), 17u);
    EXPECT_GE(b.size(), 17u);
    EXPECT_EQ(a.Text(2), "3");
}

TEST(EntryGridModel, ImportedListsEndTheLastWindowOnTheLastRow) {
    const struct {
        const char* name;
        std::size_t rows;
        int max_offset;
    } cases[] = {
        {"a sheet of 6 rows and 14 empty ones", 20, 10},
        {"exactly one window", 10, 0},
        {"fewer rows than a window", 4, 0},
        {"a million rows", 1'000'000, 999'990},
    };
    for (const auto& c : cases) {
        SampleList a;
        SampleList b;
        EntryGridModel grid({&a, &b});
        grid.SetOffset(4);
        a.Assign(std::vector<std::string>(c.rows, "1"));
        b.Assign(std::vector<std::string>(c.rows, ""));
        grid.AfterListsImported();
        EXPECT_EQ(grid.offset(), 0) << c.name;
        EXPECT_EQ(grid.max_offset(), c.max_offset) << c.name;
        EXPECT_EQ(a.size(), c.rows) << c.name;  // the lists keep the rows they were given
    }
}

}  // namespace
}  // namespace vz
