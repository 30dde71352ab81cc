/*
 * Builds the result panel for the rank-sum test and the Ridit analysis: two columns, each a boxed
 * heading, a z caption and a judgement, with the Ridit column placed further right in twips.
 * ShowCaptions copies ready-made strings into the four live fields, and ClearResults empties the
 * same four.
 */
#include "app/rank_sum_ridit_panel.h"

#include <QLabel>

#include "app/count_captions.h"
#include "app/symbol_caption.h"
#include "app/twips.h"

namespace vz {

namespace {

// Frame and margin change the label's size hint, so adjustSize has to come after them to make room
// for the border. Returning the label lets it wrap AddCaption directly.
QLabel* BoxedSection(QLabel* label) {
    label->setFrameShape(QFrame::Box);
    label->setMargin(2);
    label->adjustSize();
    return label;
}

}  // namespace

RankSumRiditPanel::RankSumRiditPanel(QWidget* parent) : ResultPanel(parent, 7) {
    BoxedSection(AddCaption(IndexedName("Label5", 42), QT_TR_NOOP("秩和检验"), 120, 240));
    // The rank-sum column starts at 300 twips and the Ridit column at 3900, with the same vertical
    // positions in both.
    rank_sum_z_ = AddZCaption(this, 22, IndexedName("Label20", 9), 300, 660);
    AddCaption(IndexedName("Label5", 40), QT_TR_NOOP("结果判断："), 300, 1260);
    rank_sum_judgement_ = AddResultCaption(IndexedName("Label5", 44), 1320, 1260, 2000, true);

    BoxedSection(AddCaption(IndexedName("Label5", 46), QT_TR_NOOP("Ridit分析"), 3720, 240));
    ridit_z_ = AddZCaption(this, 23, IndexedName("Label20", 10), 3900, 660);
    AddCaption(IndexedName("Label5", 45), QT_TR_NOOP("结果判断："), 3900, 1260);
    ridit_judgement_ = AddResultCaption(IndexedName("Label5", 43), 4920, 1260, 2000, true);
}

void RankSumRiditPanel::ShowCaptions(const RankSumRiditCaptions& captions) {
    rank_sum_z_->setValue(QString::fromStdString(captions.rank_sum_z));
    rank_sum_judgement_->setText(QString::fromStdString(captions.rank_sum_judgement));
    ridit_z_->setValue(QString::fromStdString(captions.ridit_z));
    ridit_judgement_->setText(QString::fromStdString(captions.ridit_judgement));
}

void RankSumRiditPanel::ClearResults() {
    rank_sum_z_->setValue(QString());
    rank_sum_judgement_->clear();
    ridit_z_->setValue(QString());
    ridit_judgement_->clear();
}

}  // namespace vz
