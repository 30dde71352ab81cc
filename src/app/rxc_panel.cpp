/*
 * Builds the R x C result panel's captions once. ShowCaptions then copies a computed RxCCaptions
 * into them, and ClearResults empties them on a method switch; the warning and the
 * theoretical-number labels start hidden.
 */
#include "app/rxc_panel.h"

#include <QLabel>

#include "app/count_captions.h"
#include "app/symbol_caption.h"
#include "app/twips.h"

namespace vz {

RxCPanel::RxCPanel(QWidget* parent) : ResultPanel(parent, 5) {
    AddCaption(IndexedName("Label19", 10), QT_TR_NOOP("例数(n)="), 240, 240);
    n_ = AddResultCaption(IndexedName("Label20", 12), 1080, 240, 1500, true);
    critical05_ = AddChiSquareCaption(this, 17, QStringLiteral("  0.05"), IndexedName("Label5", 37), 240, 660);
    // These preset values stay shown until the first ShowCaptions replaces them, or until
    // ClearResults empties them.
    critical05_->setValue(QStringLiteral("5.99"));
    critical01_ = AddChiSquareCaption(this, 20, QStringLiteral("  0.01"), IndexedName("Label5", 36), 2640, 660);
    critical01_->setValue(QStringLiteral("9.21"));
    chi_square_ = AddChiSquareCaption(this, 21, QString(), IndexedName("Label20", 13), 5100, 660);
    PaintRed(chi_square_);
    AddCaption(IndexedName("Label5", 39), QT_TR_NOOP("结果判断："), 240, 1200);
    judgement_ = AddResultCaption(IndexedName("Label5", 35), 1260, 1200, 3000, true);
    warning_ = AddCaption(QStringLiteral("Label22"), QT_TR_NOOP("提示：某行列中的理论数太小，不宜应用本法！"), 180,
                          2160, 6900);
    PaintRed(warning_);
    warning_->hide();
    for (int k = 0; k < 12; ++k) {
        // Tiny hidden labels at the origin: they only carry the twelve theoretical numbers as
        // text, one for each box of the grid.
        theoretical_[static_cast<std::size_t>(k)] = AddCaption(IndexedName("Label21", k), QString(), 0, 0, 15, 15);
        theoretical_[static_cast<std::size_t>(k)]->hide();
    }
}

void RxCPanel::ShowCaptions(const RxCCaptions& captions) {
    for (std::size_t k = 0; k < 12; ++k) theoretical_[k]->setText(QString::fromStdString(captions.theoretical[k]));
    n_->setText(QString::fromStdString(captions.n));
    critical05_->setValue(QString::fromStdString(captions.critical05));
    critical01_->setValue(QString::fromStdString(captions.critical01));
    chi_square_->setValue(QString::fromStdString(captions.chi_square));
    judgement_->setText(QString::fromStdString(captions.judgement));
    // The warning is set on every call, so a later table without small theoretical numbers hides
    // it again.
    warning_->setVisible(captions.warning);
}

void RxCPanel::ClearResults() {
    n_->clear();
    // The critical values are emptied too, including the presets from the constructor.
    for (SymbolCaption* caption : {critical05_, critical01_, chi_square_}) caption->setValue(QString());
    judgement_->clear();
    warning_->hide();
}

}  // namespace vz
