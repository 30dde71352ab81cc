/*
 * Builds the graded-data entry grid: a title, the group and grade headings, and two note lines. It
 * adds eight blue entry boxes in two rows of four, then the group, grade and grand total captions.
 * ShowTotals writes the precomputed totals from a RankSumRiditCaptions into the captions kept at
 * construction.
 */
#include "app/graded_grid.h"

#include <QLabel>
#include <QLineEdit>

#include "app/twips.h"

namespace vz {

namespace {
constexpr int kBoxLefts[4] = {1500, 2640, 3780, 4920};
// The grade totals are 1140 wide under boxes 1020 wide, so each starts a little left of the box
// above it.
constexpr int kTotalLefts[4] = {1440, 2580, 3660, 4860};
// The first two tops are the treatment and control box rows; the third is the totals row.
constexpr int kRowTops[3] = {1260, 1740, 2220};
constexpr int kTotalsLeft = 6000;
}  // namespace

GradedGrid::GradedGrid(QWidget* parent) : CountGrid(parent, "Picture9", Caret::WhereTheEditLeavesIt) {
    AddTitle(IndexedName("Label16", 1), QT_TR_NOOP("等级资料秩和检验及Ridit分析"), 2100, 300, 3600);
    AddLabel(IndexedName("Label17", 21), QT_TR_NOOP("组  别"), 540, 750, 900);
    const struct {
        int index;
        const char* text;
        int left;
    } grades[] = {{19, QT_TR_NOOP("（+）"), 1740},
                  {22, QT_TR_NOOP("（++）"), 2820},
                  {23, QT_TR_NOOP("（+++）"), 3960},
                  {24, QT_TR_NOOP("（++++）"), 5040}};
    for (const auto& g : grades) AddLabel(IndexedName("Label17", g.index), g.text, g.left, 750, 960);
    AddLabel(IndexedName("Label17", 15), QT_TR_NOOP("合计"), 6300, 750, 720);
    // Row labels, like the two group totals, sit 45 twips below the box row top, which lines their
    // text up with the boxes.
    AddLabel(IndexedName("Label17", 18), QT_TR_NOOP("试验组"), 540, kRowTops[0] + 45, 900);
    AddLabel(IndexedName("Label17", 17), QT_TR_NOOP("对照组"), 540, kRowTops[1] + 45, 900);
    AddLabel(IndexedName("Label17", 16), QT_TR_NOOP("合  计"), 540, kRowTops[2], 900);
    AddLabel(IndexedName("Label17", 20),
             QT_TR_NOOP("注：等级资料如临床疗效分为无效、好转、显效；临床检验结果分为-、+、++、+++；"), 300, 2640,
             6960);
    AddLabel(IndexedName("Label17", 25), QT_TR_NOOP("疼痛等症状的严重程度分为无疼痛、轻度、中度、重度等。"), 300, 2940,
             6960);

    // Box k goes to column k % 4 and row k / 4. For example, k = 5 gives column 1 and row 1, the
    // second grade of the control group, Text12(5).
    for (int k = 0; k < 8; ++k) {
        QLineEdit* b = AddBox("Text12", k, kBoxLefts[k % 4], kRowTops[k / 4], 1020, 345);
        // Only the text colour of each box's own palette changes, so the rest of its look stays as
        // inherited.
        QPalette blue = b->palette();
        blue.setColor(QPalette::Text, Qt::blue);
        b->setPalette(blue);
    }
    treatment_total_ = AddTotal(13, kTotalsLeft, kRowTops[0] + 45, 960);
    control_total_ = AddTotal(11, kTotalsLeft, kRowTops[1] + 45, 960);
    // Grade j is Label18(14 + j), under column j of the boxes.
    for (int j = 0; j < 4; ++j)
        grade_totals_[static_cast<std::size_t>(j)] = AddTotal(14 + j, kTotalLefts[j], kRowTops[2], 1140);
    grand_total_ = AddTotal(18, kTotalsLeft, kRowTops[2], 960);
}

void GradedGrid::ShowTotals(const RankSumRiditCaptions& captions) {
    SetCaption(treatment_total_, captions.n1);
    SetCaption(control_total_, captions.n2);
    // Column total j is shown under grade j, in the same order as the boxes.
    for (std::size_t j = 0; j < 4; ++j) SetCaption(grade_totals_[j], captions.column_totals[j]);
    SetCaption(grand_total_, captions.grand_total);
}

}  // namespace vz
