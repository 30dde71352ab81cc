/*
 * Lays out the correlation and regression panel. Each result label is paired with a SymbolCaption
 * drawing its symbol and is moved down or up to sit on that caption's baseline. ShowCaptions
 * copies every field of CorrelationCaptions into its label, and ClearResults passes a
 * default-built one. The judgement alone goes through SetLibraryText.
 */
#include "app/correlation_panel.h"

#include <QLabel>

#include "app/symbol_caption.h"
#include "app/twips.h"
#include "app/ui_text.h"

namespace vz {

namespace {

constexpr double kSymbolPoints = 15;
constexpr double kSubscriptPoints = 7.5;

// picture is the index in the Picture5 object name; positions are in twips.
SymbolCaption* AddSymbol(QWidget* panel, int picture, const QString& symbol, const QString& subscript, int left,
                         int top) {
    SymbolGlyphs glyphs;
    glyphs.symbol = symbol;
    glyphs.symbol_point_size = kSymbolPoints;
    glyphs.subscript = subscript;
    glyphs.subscript_point_size = kSubscriptPoints;
    // An empty value name: here the values are separate labels placed beside the caption.
    auto* caption = new SymbolCaption(panel, IndexedName("Picture5", picture), glyphs, QString());
    caption->move(TwipsToPixels(left), TwipsToPixels(top));
    return caption;
}

// The value label beside a caption stands on the caption's baseline (the designed positions
// assume the metrics of 宋体; other faces have other ascents).
void StandOnBaseline(QLabel* value, const SymbolCaption* caption) {
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Top alignment makes the text start at the label's top edge, so top = baseline - ascent lines
    // up the baselines. Example: a caption at y 30 with baseline 14 and a value font ascent of 12
    // gives y 32.
    value->move(value->x(), caption->y() + caption->baseline() - value->fontMetrics().ascent());
}

}  // namespace

CorrelationPanel::CorrelationPanel(QWidget* parent) : ResultPanel(parent, 6) {
    AddCaption(IndexedName("Label13", 11), QT_TR_NOOP("例数(N)="), 180, 120);
    n_ = AddResultCaption(IndexedName("Label13", 6), 960, 120, 2400);

    r_ = AddResultCaption(IndexedName("Label13", 7), 660, 540, 2100);
    // The symbol caption is used only to place the value here; the panel is its parent.
    StandOnBaseline(r_, AddSymbol(this, 10, QStringLiteral("r"), QString(), 180, 480));
    t_ = AddResultCaption(IndexedName("Label13", 12), 3420, 540, 2400);
    StandOnBaseline(t_, AddSymbol(this, 9, QStringLiteral("t"), QStringLiteral("r"), 2880, 480));

    struct Critical {
        int picture;
        const char* subscript;
        int picture_left;
        int label;
        int label_left;
    };
    // Every critical value uses the t symbol with a subscript of r and its level. Each picture
    // stands 780 twips left of its label, or 840 twips for the third.
    static constexpr Critical kCritical[3] = {
        {6, "r 0.05", 180, 13, 960}, {7, "r 0.01", 1920, 14, 2700}, {8, "r 0.001", 3660, 15, 4500}};
    for (std::size_t k = 0; k < critical_.size(); ++k) {
        const Critical& c = kCritical[k];
        critical_[k] = AddResultCaption(IndexedName("Label5", c.label), c.label_left, 960, 900);
        StandOnBaseline(critical_[k], AddSymbol(this, c.picture, QStringLiteral("t"), QLatin1String(c.subscript),
                                                c.picture_left, 900));
    }

    AddCaption(IndexedName("Label5", 12), QT_TR_NOOP("结果判断："), 180, 1620);
    judgement_ = AddResultCaption(IndexedName("Label5", 16), 1200, 1620, 3000, true);
    AddCaption(IndexedName("Label13", 13), QT_TR_NOOP("回归方程："), 180, 2040);
    equation_ = AddResultCaption(IndexedName("Label5", 17), 1200, 2040, 5400, true);

    // Hidden, but ShowCaptions still sets their texts.
    slope_ = AddResultCaption(QStringLiteral("Label7"), 4740, 120, 1500);
    intercept_ = AddResultCaption(QStringLiteral("Label8"), 4740, 540, 1500);
    slope_->hide();
    intercept_->hide();
}

void CorrelationPanel::ShowCaptions(const CorrelationCaptions& captions) {
    n_->setText(QString::fromStdString(captions.n));
    r_->setText(QString::fromStdString(captions.r));
    t_->setText(QString::fromStdString(captions.t));
    critical_[0]->setText(QString::fromStdString(captions.c05));
    critical_[1]->setText(QString::fromStdString(captions.c01));
    critical_[2]->setText(QString::fromStdString(captions.c001));
    SetLibraryText(judgement_, captions.judgement);
    slope_->setText(QString::fromStdString(captions.slope));
    intercept_->setText(QString::fromStdString(captions.intercept));
    equation_->setText(QString::fromStdString(captions.equation));
}

}  // namespace vz
