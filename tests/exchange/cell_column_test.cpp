// The column a workbook reader fills: cells put in any order and put again, the column trimmed and
// padded, its texts read back as they were put, and its room bounded whatever is put.

#include "exchange/cell_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vz {
namespace {

using Column = std::vector<std::string>;

// `size` rows, empty but for these.
Column Sparse(std::size_t size, const std::vector<std::pair<std::size_t, std::string>>& cells) {
    Column column(size);
    for (const auto& [r, text] : cells) column[r] = text;
    return column;
}

TEST(CellColumn, HoldsWhatWasPutLast) {
    const std::string long_text(40'000, 'x');
    const std::string chinese = "治疗组中文";
    const struct {
        const char* name;
        std::function<void(CellColumn&)> steps;
        Column texts;
    } cases[] = {
        {"cells in row order, a row between them without a cell",
         [](CellColumn& c) {
             c.Put(0, "12.5");
             c.Put(2, "abc");
         },
         {"12.5", "", "abc"}},
        {"cells out of order",
         [](CellColumn& c) {
             c.Put(5, "x");
             c.Put(1, "y");
             c.Put(3, "z");
             c.Put(0, "w");
         },
         {"w", "y", "", "z", "", "x"}},
        {"an earlier cell and the last one put again, longer and shorter",
         [](CellColumn& c) {
             c.Put(0, "12.5");
             c.Put(1, "a");
             c.Put(2, "3.25");
             c.Put(0, "TRUE");
             c.Put(2, "2");
             c.Put(1, "bbbbbb");
             c.Put(0, "x");
         },
         {"x", "bbbbbb", "2"}},
        {"the same text put again",
         [](CellColumn& c) {
             c.Put(0, "7");
             c.Put(1, "8");
             c.Put(0, "7");
         },
         {"7", "8"}},
        {"an empty text leaves the row without a cell",
         [](CellColumn& c) {
             c.Put(0, "a");
             c.Put(1, "b");
             c.Put(0, "");
             c.Put(1, "");
             c.Put(2, "c");
         },
         {"", "", "c"}},
        {"an empty text beyond the last row adds empty rows", [](CellColumn& c) { c.Put(3, ""); }, {"", "", "", ""}},
        {"trimmed, then padded: the cells trimmed away stay away",
         [](CellColumn& c) {
             c.Put(0, "a");
             c.Put(2, "b");
             c.Put(4, "c");
             c.Resize(2);
             c.Resize(5);
         },
         {"a", "", "", "", ""}},
        {"trimmed to nothing and filled again",
         [](CellColumn& c) {
             c.Put(1, "a");
             c.Resize(0);
             c.Put(0, "b");
         },
         {"b"}},
        {"cells of several blocks, trimmed inside the second and padded again",
         [](CellColumn& c) {
             c.Put(CellColumn::kBlockRows + 2, "b");
             c.Put(1, "a");
             c.Put(CellColumn::kBlockRows, "c");
             c.Put(1, "d");
             c.Resize(CellColumn::kBlockRows + 1);
             c.Resize(CellColumn::kBlockRows + 3);
         },
         Sparse(CellColumn::kBlockRows + 3, {{1, "d"}, {CellColumn::kBlockRows, "c"}})},
        {"long texts and texts of several bytes a character",
         [&](CellColumn& c) {
             c.Put(1, long_text);
             c.Put(0, chinese);
             c.Put(2, long_text + "y");
             c.Put(1, chinese);
         },
         {chinese, chinese, long_text + "y"}},
        {"room given back keeps every text",
         [](CellColumn& c) {
             c.Reserve(1000);
             for (int i = 0; i < 6; ++i) c.Put(static_cast<std::size_t>(i % 3), std::to_string(i * 11));
             c.ShrinkToFit();
             c.Put(3, "d");
         },
         {"33", "44", "55", "d"}},
    };
    for (const auto& c : cases) {
        CellColumn column;
        c.steps(column);
        EXPECT_EQ(column.Texts(), c.texts) << c.name;
        ASSERT_EQ(column.size(), c.texts.size()) << c.name;
        EXPECT_EQ(column.Text(column.size()), "") << c.name;  // beyond the last row
        EXPECT_EQ(CellColumn::Of(c.texts).Texts(), c.texts) << c.name;
    }
}

// Long runs of puts against a plain vector of texts: cells put again and again (as a damaged file
// may repeat them), rows trimmed and padded. The room held stays within twice that of the cells in
// use and the rows, so a file that repeats its cells cannot make the reader hold more and more.
TEST(CellColumn, AgreesWithPlainTextsAndStaysWithinTwiceItsCells) {
    const struct {
        std::size_t rows;
        int steps;
    } runs[] = {{1, 200'000}, {40, 200'000}, {3000, 200'000}, {2 * CellColumn::kBlockRows + 100, 100'000}};
    for (const auto [rows, steps] : runs) {
        std::mt19937 random(static_cast<unsigned>(rows));
        CellColumn column;
        Column model;
        std::size_t used = 0;  // the bytes of the model's rows and cells, as the column holds them
        const auto cell_bytes = [](const std::string& text) { return text.empty() ? 0 : text.size() + 4; };
        for (int step = 0; step < steps; ++step) {
            const std::size_t r = random() % rows;
            if (random() % 1000 == 0) {
                column.Resize(r);
                for (std::size_t k = r; k < model.size(); ++k) used -= 4 + cell_bytes(model[k]);
                used += 4 * (std::max(model.size(), r) - model.size());
                model.resize(r);
            } else {
                const std::size_t length = random() % 4 == 0 ? 0 : random() % 40;
                const std::string text(length, static_cast<char>('a' + step % 26));
                ASSERT_TRUE(column.Put(r, text));
                if (model.size() <= r) {
                    used += 4 * (r + 1 - model.size());
                    model.resize(r + 1);
                }
                used += cell_bytes(text) - cell_bytes(model[r]);
                model[r] = text;
            }
            ASSERT_LE(column.HeldBytes(), 2 * used) << "rows " << rows << ", step " << step;
            if (step % 9973 == 0) {
                ASSERT_EQ(column.Texts(), model) << "rows " << rows << ", step " << step;
            }
        }
        EXPECT_EQ(column.Texts(), model);
        column.ShrinkToFit();
        EXPECT_EQ(column.Texts(), model);
    }
}

// The rows an import has made into a group's rows are given back a whole block at a time, and the
// rest stay as they were.
TEST(CellColumn, RowsDroppedGoAWholeBlockAtATime) {
    const std::size_t block = CellColumn::kBlockRows;
    CellColumn column;
    for (std::size_t r = 0; r < 2 * block + 10; ++r) column.Put(r, std::to_string(r));
    const std::size_t held = column.HeldBytes();
    column.DropRowsBefore(block - 1);  // no whole block before it
    EXPECT_EQ(column.HeldBytes(), held);
    EXPECT_EQ(column.Text(block - 2), std::to_string(block - 2));
    column.DropRowsBefore(block + 5);
    EXPECT_LT(column.HeldBytes(), held * 2 / 3);
    EXPECT_EQ(column.size(), 2 * block + 10);
    EXPECT_EQ(column.Text(block - 1), "");
    for (const std::size_t r : {block, block + 4, 2 * block, 2 * block + 9})
        EXPECT_EQ(column.Text(r), std::to_string(r)) << r;
    column.Clear();
    EXPECT_EQ(column.size(), 0u);
    EXPECT_EQ(column.HeldBytes(), 0u);
}

}  // namespace
}  // namespace vz
