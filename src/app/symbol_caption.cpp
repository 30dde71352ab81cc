#include "app/symbol_caption.h"

#include <QFontMetrics>
#include <QLabel>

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

}  // namespace

SymbolCaption::SymbolCaption(QWidget* parent, const QString& name, const SymbolSpec& spec, const QString& value_name)
    : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);

    const double base = spec.symbol_point_size > 0 ? spec.symbol_point_size : font().pointSizeF();
    const double small = spec.subscript_point_size > 0 ? spec.subscript_point_size : base * 2.0 / 3.0;

    // Each glyph stands at an x and at a baseline offset from the common baseline (negative:
    // raised). The labels are laid out by hand on that baseline, so glyphs of different sizes
    // line up as in printed formulas.
    struct Placed {
        QLabel* label;
        int x;
        int rise;
    };
    std::vector<Placed> placed;
    int x = 0;

    QLabel* symbol = Glyph(this, spec.symbol, spec.symbol_point_size, spec.italic);
    const QFontMetrics symbol_metrics(symbol->font());
    placed.push_back({symbol, x, 0});
    // A subscript tucks under the lean of an italic symbol; a superscript clears its top.
    const int sub_x = x + symbol_metrics.horizontalAdvance(spec.symbol);
    const int sup_x = std::max(sub_x, x + symbol_metrics.boundingRect(spec.symbol).right() + 2);
    x = sub_x + 1;

    if (!spec.superscript.isEmpty()) {
        QLabel* sup = Glyph(this, spec.superscript, small, false);
        placed.push_back({sup, sup_x, symbol_metrics.ascent() * 9 / 20});
        x = std::max(x, sup_x + QFontMetrics(sup->font()).horizontalAdvance(spec.superscript) + 1);
    }
    if (!spec.subscript.isEmpty()) {
        QLabel* sub = Glyph(this, spec.subscript, small, false);
        placed.push_back({sub, sub_x, -QFontMetrics(sub->font()).ascent() * 2 / 5});
        x = std::max(x, sub_x + QFontMetrics(sub->font()).horizontalAdvance(spec.subscript) + 1);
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
    reading_ = spec.symbol + spec.superscript + spec.subscript + QStringLiteral("=");
}

void SymbolCaption::setValue(const QString& text) {
    if (value_) value_->setText(text);
}

QString SymbolCaption::value() const { return value_ ? value_->text() : QString(); }

QString SymbolCaption::readingText() const { return reading_; }

}  // namespace vz
