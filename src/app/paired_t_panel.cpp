/*
 * Builds the paired t-test result panel: fixed labels with result captions beside them, then a row
 * of three critical values of t, all placed in twips. ShowCaptions copies the strings of a
 * PairedTCaptions into these fields, and clearing passes it a default-constructed one.
 */
#include "app/paired_t_panel.h"

#include <QLabel>

#include "app/symbol_caption.h"
#include "app/twips.h"

namespace vz {

PairedTPanel::PairedTPanel(QWidget* parent) : ResultPanel(parent, 1) {
    AddCaption(IndexedName("Label13", 0), QT_TR_NOOP("对子数(N)="), 180, 120);
    n_ = AddResultCaption(IndexedName("Label13", 5), 1140, 120, 2400);
    AddCaption(IndexedName("Label13", 1), QT_TR_NOOP("对子差值均数(d)="), 180, 540);
    mean_difference_ = AddResultCaption(IndexedName("Label13", 4), 1680, 540, 3000);
    AddCaption(IndexedName("Label13", 2), QT_TR_NOOP("对子差值均数标准差(Sd)="), 180, 960);
    sd_ = AddResultCaption(IndexedName("Label13", 3), 2340, 960, 3000);

    // One critical value: the indices its two widgets are named by, its level (used as the
    // subscript of t) and its left edge in twips.
    struct Critical {
        int picture;
        int label;
        const char* level;
        int left;
    };
    // The order must match ShowCaptions: entry 0 receives c05, entry 1 c01 and entry 2 c001. The
    // loop runs over critical_.size(), which is 3, so the table needs that many rows.
    static constexpr Critical kCritical[3] = {{5, 10, "0.05", 120}, {4, 9, "0.01", 1860}, {3, 8, "0.001", 3600}};
    for (std::size_t k = 0; k < critical_.size(); ++k) {
        const Critical& c = kCritical[k];
        SymbolGlyphs glyphs;
        glyphs.symbol = QStringLiteral("t");
        // The level becomes the subscript, so the three captions read t with 0.05, 0.01 and 0.001
        // under it.
        glyphs.subscript = QLatin1String(c.level);
        critical_[k] =
            new SymbolCaption(this, IndexedName("Picture5", c.picture), glyphs, IndexedName("Label5", c.label));
        // All three sit at 1440 twips down and differ only in their left edge.
        critical_[k]->move(TwipsToPixels(c.left), TwipsToPixels(1440));
    }

    AddCaption(IndexedName("Label5", 11), QT_TR_NOOP("结果判断："), 180, 1980);
    result_ = AddResultCaption(IndexedName("Label5", 7), 1140, 1980, 5400, true);
}

void PairedTPanel::ShowCaptions(const PairedTCaptions& captions) {
    n_->setText(QString::fromStdString(captions.n));
    mean_difference_->setText(QString::fromStdString(captions.mean_difference));
    sd_->setText(QString::fromStdString(captions.sd));
    critical_[0]->setValue(QString::fromStdString(captions.c05));
    critical_[1]->setValue(QString::fromStdString(captions.c01));
    critical_[2]->setValue(QString::fromStdString(captions.c001));
    result_->setText(QString::fromStdString(captions.result));
}

}  // namespace vz
