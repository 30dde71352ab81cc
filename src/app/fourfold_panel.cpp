/*
 * Lays out the fourfold chi-square result panel, then fills or empties its value captions from a
 * FourfoldCaptions value. The constructor keeps the changing captions in fields: the four
 * theoretical numbers, n, the chi-square symbol caption and the judgement. ShowCaptions copies the
 * precomputed strings into them and ClearResults blanks the same ones. The fixed labels and the
 * two critical values stay untouched.
 */
#include "app/fourfold_panel.h"

#include <QLabel>

#include "app/count_captions.h"
#include "app/symbol_caption.h"
#include "app/twips.h"
#include "app/ui_text.h"

namespace vz {

FourfoldPanel::FourfoldPanel(QWidget* parent) : ResultPanel(parent, 3) {
    const struct {
        int caption;
        const char* cell;
        int left, top;
    } theoretical[] = {{1, "a", 240, 180}, {2, "b", 240, 600}, {3, "c", 4380, 180}, {4, "d", 4380, 600}};
    // Each cell gets a label that puts its letter into %1, plus a value caption 1380 twips to its
    // right. The value is stored at caption minus 1, so cells a to d land in slots 0 to 3.
    for (const auto& t : theoretical) {
        AddCaption(IndexedName("Label19", t.caption), QT_TR_NOOP("%1 的理论数(T)="), t.left, t.top, 0, 255,
                   {QLatin1String(t.cell)});
        theoretical_[static_cast<std::size_t>(t.caption - 1)] =
            AddCaption(IndexedName("Label20", t.caption), QString(), t.left + 1380, t.top, 1500);
    }
    AddCaption(IndexedName("Label19", 6), QT_TR_NOOP("例数(n)="), 240, 1080);
    n_ = AddResultCaption(IndexedName("Label20", 5), 1080, 1080, 1500, true);
    // The critical values are fixed text: 3.84 and 6.63 are the one-degree-of-freedom chi-square
    // values for 0.05 and 0.01. ClearResults never clears them.
    AddChiSquareCaption(this, 11, QStringLiteral("  0.05"), IndexedName("Label5", 20), 240, 1500)
        ->setValue(QStringLiteral("3.84"));
    AddChiSquareCaption(this, 12, QStringLiteral("  0.01"), IndexedName("Label5", 19), 2640, 1500)
        ->setValue(QStringLiteral("6.63"));
    chi_square_ = AddChiSquareCaption(this, 14, QString(), IndexedName("Label20", 6), 5100, 1500);
    PaintRed(chi_square_);
    AddCaption(IndexedName("Label5", 22), QT_TR_NOOP("结果判断："), 240, 2040);
    judgement_ = AddResultCaption(IndexedName("Label5", 21), 1260, 2040, 5940, true);
}

void FourfoldPanel::ShowCaptions(const FourfoldCaptions& captions) {
    for (std::size_t i = 0; i < 4; ++i) theoretical_[i]->setText(QString::fromStdString(captions.theoretical[i]));
    n_->setText(QString::fromStdString(captions.n));
    chi_square_->setValue(QString::fromStdString(captions.chi_square));
    // The judgement is a text made by the statistics library, such as its warning for n < 40. It
    // is set through SetLibraryText rather than setText like the numbers above.
    SetLibraryText(judgement_, captions.judgement);
}

void FourfoldPanel::ClearResults() {
    for (QLabel* label : theoretical_) label->clear();
    n_->clear();
    chi_square_->setValue(QString());
    judgement_->clear();
}

}  // namespace vz
