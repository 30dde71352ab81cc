#include "app/symbol_caption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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
    return label;
}

}  // namespace

SymbolCaption::SymbolCaption(QWidget* parent, const QString& name, const SymbolSpec& spec, const QString& value_name)
    : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const double base = spec.symbol_point_size > 0 ? spec.symbol_point_size : font().pointSizeF();
    const double small = spec.subscript_point_size > 0 ? spec.subscript_point_size : base * 2.0 / 3.0;

    row->addWidget(Glyph(this, spec.symbol, spec.symbol_point_size, spec.italic), 0, Qt::AlignVCenter);
    if (!spec.superscript.isEmpty() || !spec.subscript.isEmpty()) {
        // Raised and lowered glyphs stacked in one column after the symbol.
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* sup = Glyph(this, spec.superscript, small, false);
        auto* sub = Glyph(this, spec.subscript, small, false);
        column->addWidget(sup, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(sub, 0, Qt::AlignLeft | Qt::AlignBottom);
        row->addLayout(column);
    }
    row->addWidget(Glyph(this, QStringLiteral("="), 0, false), 0, Qt::AlignVCenter);
    if (!value_name.isEmpty()) {
        value_ = new QLabel(this);
        value_->setObjectName(value_name);
        value_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000.000")));
        row->addWidget(value_, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    reading_ = spec.symbol + spec.superscript + spec.subscript + QStringLiteral("=");
    adjustSize();
}

void SymbolCaption::setValue(const QString& text) {
    if (value_) value_->setText(text);
}

QString SymbolCaption::value() const { return value_ ? value_->text() : QString(); }

QString SymbolCaption::readingText() const { return reading_; }

}  // namespace vz
