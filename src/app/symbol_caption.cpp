#include "app/symbol_caption.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace vz {

namespace {

QLabel* Glyph(QWidget* parent, const QString& text, double point_size, bool italic) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label6"));
    QFont f = parent->font();
    if (point_size > 0) f.setPointSizeF(point_size);
    f.setItalic(italic);
    label->setFont(f);
    label->setContentsMargins(0, 0, 0, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The ink of a text as it is painted, relative to its origin on the baseline (y up is negative).
// Metrics cannot tell it: synthesized italics lean past the advance, and the Greek letters of CJK
// faces are full-width with their ink in the left half.
QRect InkRect(const QFont& font, const QString& text) {
    const QFontMetrics m(font);
    QImage image(m.horizontalAdvance(text) + m.height(), m.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, m.ascent(), text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 96) ink |= QRect(x, y, 1, 1);
    return ink.translated(0, -m.ascent());
}

}  // namespace

SymbolCaption::SymbolCaption(QWidget* parent, const QString& name, const SymbolGlyphs& glyphs,
                             const QString& value_name)
    : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);

    const double base = glyphs.symbol_point_size > 0 ? glyphs.symbol_point_size : font().pointSizeF();
    const double small = glyphs.subscript_point_size > 0 ? glyphs.subscript_point_size : base * 2.0 / 3.0;

    // Each glyph stands at an x and at a rise above the common baseline (negative: lowered). The labels are laid out by
    // hand on that baseline, so glyphs of different sizes line up as in printed formulas.
    struct Placed {
        QLabel* label;
        int x;
        int rise;
    };
    std::vector<Placed> placed;
    int x = 0;

    QLabel* symbol = Glyph(this, glyphs.symbol, glyphs.symbol_point_size, glyphs.italic);
    placed.push_back({symbol, x, 0});
    // Scripts follow the ink of the symbol, not its advance: Greek letters of CJK faces are
    // full-width. A subscript tucks under the lean of an italic symbol; a superscript clears it.
    const QRect symbol_ink = InkRect(symbol->font(), glyphs.symbol);
    const int lean = glyphs.italic ? symbol_ink.height() / 6 : 0;
    const int sub_x = x + symbol_ink.right() + 2 - lean;
    const int sup_x = x + symbol_ink.right() + 2;
    x = x + symbol_ink.right() + 2;

    if (!glyphs.superscript.isEmpty()) {
        QLabel* sup = Glyph(this, glyphs.superscript, small, false);
        const QFontMetrics sup_metrics(sup->font());
        // The top of the superscript's ink at the cap height of the symbol's face.
        const int cap_height = -InkRect(symbol->font(), QStringLiteral("H")).top();
        const int sup_height = -InkRect(sup->font(), glyphs.superscript).top();
        placed.push_back({sup, sup_x, std::max(cap_height - sup_height, sup_height / 2)});
        x = std::max(x, sup_x + sup_metrics.horizontalAdvance(glyphs.superscript) + 1);
    }
    if (!glyphs.subscript.isEmpty()) {
        QLabel* sub = Glyph(this, glyphs.subscript, small, false);
        placed.push_back({sub, sub_x, -QFontMetrics(sub->font()).ascent() * 2 / 5});
        x = std::max(x, sub_x + QFontMetrics(sub->font()).horizontalAdvance(glyphs.subscript) + 1);
    }

    QLabel* equals = Glyph(this, QStringLiteral("="), 0, false);
    placed.push_back({equals, x, 0});
    x += QFontMetrics(equals->font()).horizontalAdvance(QStringLiteral("=")) + 1;

    if (!value_name.isEmpty()) {
        value_ = new QLabel(this);
        value_->setObjectName(value_name);
        value_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value_->setContentsMargins(0, 0, 0, 0);
        value_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000.000")));
        placed.push_back({value_, x, 0});
        x += value_->width();
    }

    // The baseline sits low enough for the tallest raised glyph.
    for (const Placed& p : placed) baseline_ = std::max(baseline_, QFontMetrics(p.label->font()).ascent() + p.rise);
    int height = 0;
    for (const Placed& p : placed) {
        const QFontMetrics m(p.label->font());
        const int top = baseline_ - p.rise - m.ascent();
        const int width = p.label == value_ ? value_->width() : m.horizontalAdvance(p.label->text()) + m.height() / 4;
        p.label->setGeometry(p.x, top, width, m.height());
        height = std::max(height, top + m.height());
    }
    resize(x, height);
    reading_ = glyphs.symbol + glyphs.superscript + glyphs.subscript + QStringLiteral("=");
}

void SymbolCaption::setValue(const QString& text) {
    if (value_) value_->setText(text);
}

QString SymbolCaption::value() const { return value_ ? value_->text() : QString(); }

QString SymbolCaption::readingText() const { return reading_; }

}  // namespace vz
