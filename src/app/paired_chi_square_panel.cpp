/*
 * Builds the paired chi-square result panel from captions placed in twips, two of them holding
 * fixed critical values, and fills or empties its three live fields from ready-made caption
 * strings.
 */
#include "app/paired_chi_square_panel.h"

#include <QLabel>

#include "app/count_captions.h"
#include "app/symbol_caption.h"
#include "app/twips.h"

namespace vz {

PairedChiSquarePanel::PairedChiSquarePanel(QWidget* parent) : ResultPanel(parent, 4) {
    AddCaption(IndexedName("Label19", 0), QT_TR_NOOP("例数(n)="), 180, 180);
    n_ = AddResultCaption(IndexedName("Label20", 8), 960, 180, 1500, true);
    // The critical values are written once here; ClearResults leaves them alone, so they stay
    // shown while the results are empty.
    AddChiSquareCaption(this, 16, QStringLiteral("  0.05"), IndexedName("Label5", 24), 180, 600)
        ->setValue(QStringLiteral("3.84"));
    AddChiSquareCaption(this, 15, QStringLiteral("  0.01"), IndexedName("Label5", 25), 1920, 600)
        ->setValue(QStringLiteral("6.63"));
    // Only this caption is kept and painted red; the judgement below it is a separate label.
    chi_square_ = AddChiSquareCaption(this, 13, QString(), IndexedName("Label20", 7), 180, 1020);
    PaintRed(chi_square_);
    AddCaption(IndexedName("Label5", 18), QT_TR_NOOP("结果判断："), 180, 1500);
    judgement_ = AddResultCaption(IndexedName("Label5", 23), 1140, 1500, 3000, true);
}

void PairedChiSquarePanel::ShowCaptions(const PairedChiSquareCaptions& captions) {
    n_->setText(QString::fromStdString(captions.n));
    chi_square_->setValue(QString::fromStdString(captions.chi_square));
    judgement_->setText(QString::fromStdString(captions.judgement));
}

// Empties exactly the three fields ShowCaptions writes.
void PairedChiSquarePanel::ClearResults() {
    n_->clear();
    chi_square_->setValue(QString());
    judgement_->clear();
}

}  // namespace vz
