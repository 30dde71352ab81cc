/*
 * Builds the R x C count grid: the title, the column and row headings, twelve entry boxes and the
 * total captions, all placed in twips from the constants below. ShowTotals later fills the total
 * captions from computed captions.
 */
#include "app/rxc_grid.h"

#include <QLabel>

#include "app/twips.h"

namespace vz {

namespace {
// Columns start 1140 twips apart and cells are 1020 wide, leaving 120 between boxes; rows are 480
// apart.
constexpr int kColumnLefts[4] = {1380, 2520, 3660, 4800};
constexpr int kRowTops[3] = {1140, 1620, 2100};
constexpr int kCellWidth = 1020;
constexpr int kTotalsLeft = 5940;
constexpr int kTotalsTop = 2580;
}  // namespace

RxCGrid::RxCGrid(QWidget* parent) : CountGrid(parent, "Picture7", Caret::WhereTheEditLeavesIt) {
    AddTitle(QStringLiteral("Label9"), QT_TR_NOOP("多个样本率（R×C）卡方检验"), 2400, 240, 3300);
    AddLabel(IndexedName("Label17", 13), QT_TR_NOOP("组  别"), 480, 660, 840);
    // The heading label indices are those of the window definition, so they are listed per column
    // rather than counted.
    const int column_headings[4] = {12, 7, 11, 26};
    for (int j = 0; j < 4; ++j)
        AddLabel(IndexedName("Label17", column_headings[j]), QStringLiteral("C%1").arg(j + 1), kColumnLefts[j], 660,
                 kCellWidth, 255, Qt::AlignCenter);
    AddLabel(IndexedName("Label17", 27), QT_TR_NOOP("合  计"), kTotalsLeft, 660, kCellWidth, 255, Qt::AlignCenter);
    const int row_headings[3] = {10, 9, 14};
    for (int i = 0; i < 3; ++i)
        AddLabel(IndexedName("Label17", row_headings[i]), QStringLiteral("R%1").arg(i + 1), 480, kRowTops[i] + 45, 840);
    AddLabel(IndexedName("Label17", 8), QT_TR_NOOP("合  计"), 540, kTotalsTop, 840);

    // Box k goes to row k / 4 and column k % 4: k = 6 lands at left 3660, top 1620.
    for (int k = 0; k < 12; ++k) AddBox("Text111", k, kColumnLefts[k % 4], kRowTops[k / 4], kCellWidth, 345);
    const int row_total_names[3] = {9, 10, 12};
    for (int i = 0; i < 3; ++i)
        row_totals_[static_cast<std::size_t>(i)] =
            AddTotal(row_total_names[i], kTotalsLeft, kRowTops[i] + 45, kCellWidth);
    for (int j = 0; j < 4; ++j)
        column_totals_[static_cast<std::size_t>(j)] = AddTotal(5 + j, kColumnLefts[j], kTotalsTop, kCellWidth);
    grand_total_ = AddTotal(20, kTotalsLeft, kTotalsTop, kCellWidth);
}

void RxCGrid::ShowTotals(const RxCCaptions& captions) {
    for (std::size_t j = 0; j < 4; ++j) SetCaption(column_totals_[j], captions.column_totals[j]);
    for (std::size_t i = 0; i < 3; ++i) SetCaption(row_totals_[i], captions.row_totals[i]);
    SetCaption(grand_total_, captions.grand_total);
}

}  // namespace vz
