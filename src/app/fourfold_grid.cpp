#include "app/fourfold_grid.h"

#include <QLabel>

#include "app/twips.h"

namespace vz {

namespace {
constexpr int kBoxWidth = 1215;
constexpr int kBoxHeight = 345;
constexpr int kTotalWidth = 1455;
}  // namespace

FourfoldGrid::FourfoldGrid(QWidget* parent) : CountGrid(parent, "Picture8", Caret::AtEndAfterEveryChange) {
    title_ = AddTitle(IndexedName("Label16", 0), QStringLiteral("计数资料卡方检验"), 2820, 300, 2400);
    const struct {
        int index;
        const char* text;
        int left, top, width;
    } headings[] = {
        {0, "组  别", 1140, 900, 1020},
        {1, "结     果", 3120, 660, 1620},
        {2, "（+）           （-）", 2700, 1020, 2700},
        {3, "试验组", 1140, 1560, 1020},
        {4, "对照组", 1140, 2100, 1020},
        {5, "合  计", 1140, 2580, 1020},
        {6, "合计", 5760, 900, 840},
    };
    for (const auto& h : headings) {
        QLabel* label = AddLabel(IndexedName("Label17", h.index), QString::fromUtf8(h.text), h.left, h.top, h.width);
        if (h.index <= 4) headings_[static_cast<std::size_t>(h.index)] = label;
    }
    AddBox("Text11", 0, 2280, 1500, kBoxWidth, kBoxHeight);
    AddBox("Text11", 1, 3780, 1500, kBoxWidth, kBoxHeight);
    AddBox("Text11", 2, 2280, 2040, kBoxWidth, kBoxHeight);
    AddBox("Text11", 3, 3780, 2040, kBoxWidth, kBoxHeight);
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
    for (QLabel* label : totals_) label->clear();
}

void FourfoldGrid::SetHeadings(bool paired) {
    headings_[0]->setText(paired ? QStringLiteral("治疗后") : QStringLiteral("组  别"));
    headings_[1]->setText(paired ? QStringLiteral("  治疗前  ") : QStringLiteral("结     果"));
    headings_[3]->setText(paired ? QStringLiteral("（+）") : QStringLiteral("试验组"));
    headings_[4]->setText(paired ? QStringLiteral("（-）") : QStringLiteral("对照组"));
    title_->setText(paired ? QStringLiteral("配对资料卡方检验") : QStringLiteral("计数资料卡方检验"));
}

}  // namespace vz
