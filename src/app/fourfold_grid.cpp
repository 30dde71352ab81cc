/*
 * Builds the fourfold entry grid: a title, seven headings, four entry boxes in two rows of two,
 * and five total captions. Afterwards it writes the totals, clears them, or switches the headings
 * between the fourfold and the paired test. The constructor keeps pointers only to the labels that
 * later change. ShowTotals and ClearTotals work through totals_, and SetHeadings through headings_
 * and title_. Both arrays must therefore be filled by the constructor before either method is
 * called.
 */
#include "app/fourfold_grid.h"

#include <QLabel>

#include "app/twips.h"
#include "app/ui_text.h"

namespace vz {

namespace {
constexpr int kBoxWidth = 1215;
constexpr int kBoxHeight = 345;
constexpr int kTotalWidth = 1455;
}  // namespace

FourfoldGrid::FourfoldGrid(QWidget* parent) : CountGrid(parent, "Picture8", Caret::AtEndAfterEveryChange) {
    title_ = AddTitle(IndexedName("Label16", 0), QT_TR_NOOP("计数资料卡方检验"), 2820, 300, 2400);
    const struct {
        int index;
        const char* text;
        int left, top, width;
    } headings[] = {
        {0, QT_TR_NOOP("组  别"), 1140, 900, 1020},
        {1, QT_TR_NOOP("结     果"), 3120, 660, 1620},
        {2, QT_TR_NOOP("（+）           （-）"), 2700, 1020, 2700},
        {3, QT_TR_NOOP("试验组"), 1140, 1560, 1020},
        {4, QT_TR_NOOP("对照组"), 1140, 2100, 1020},
        {5, QT_TR_NOOP("合  计"), 1140, 2580, 1020},
        {6, QT_TR_NOOP("合计"), 5760, 900, 840},
    };
    for (const auto& h : headings) {
        QLabel* label = AddLabel(IndexedName("Label17", h.index), h.text, h.left, h.top, h.width);
        // Headings 5 and 6 never change, so only indices 0 to 4 are kept. Slot 2 is kept as well,
        // though SetHeadings leaves it alone because the outcome signs read the same in both
        // tests.
        if (h.index <= 4) headings_[static_cast<std::size_t>(h.index)] = label;
    }
    AddBox("Text11", 0, 2280, 1500, kBoxWidth, kBoxHeight);
    AddBox("Text11", 1, 3780, 1500, kBoxWidth, kBoxHeight);
    AddBox("Text11", 2, 2280, 2040, kBoxWidth, kBoxHeight);
    AddBox("Text11", 3, 3780, 2040, kBoxWidth, kBoxHeight);
    // Totals are stored by their label index, not by creation order. Slots 2 and 3 are the row
    // totals at the right, 0 and 1 the column totals along the bottom, and 4 the grand total;
    // ShowTotals relies on this mapping.
    totals_[2] = AddTotal(2, 5280, 1560, kTotalWidth);
    totals_[3] = AddTotal(3, 5280, 2100, kTotalWidth);
    totals_[0] = AddTotal(0, 2160, 2580, kTotalWidth);
    totals_[1] = AddTotal(1, 3660, 2580, kTotalWidth);
    totals_[4] = AddTotal(4, 5280, 2580, kTotalWidth);
}

void FourfoldGrid::ShowTotals(const FourfoldTotalCaptions& captions) {
    SetCaption(totals_[0], captions.column1);
    SetCaption(totals_[1], captions.column2);
    SetCaption(totals_[2], captions.row1);
    SetCaption(totals_[3], captions.row2);
    SetCaption(totals_[4], captions.total);
}

void FourfoldGrid::ClearTotals() {
    // Walks all five slots, each of which the constructor set.
    for (QLabel* label : totals_) label->clear();
}

void FourfoldGrid::SetHeadings(bool paired) {
    // Every heading that changes gets its text from the same flag, so the title and all four
    // headings always name the same test.
    SetUiText(headings_[0], this, paired ? QT_TR_NOOP("治疗后") : QT_TR_NOOP("组  别"));
    SetUiText(headings_[1], this, paired ? QT_TR_NOOP("  治疗前  ") : QT_TR_NOOP("结     果"));
    SetUiText(headings_[3], this, paired ? QT_TR_NOOP("（+）") : QT_TR_NOOP("试验组"));
    SetUiText(headings_[4], this, paired ? QT_TR_NOOP("（-）") : QT_TR_NOOP("对照组"));
    SetUiText(title_, this, paired ? QT_TR_NOOP("配对资料卡方检验") : QT_TR_NOOP("计数资料卡方检验"));
}

}  // namespace vz
