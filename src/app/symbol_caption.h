#pragma once
// A composed symbol caption (a Picture5 box): an italic statistic symbol such as t, r, F or χ, an
// optional raised "2", an optional smaller upright subscript ("0.05", "r 0.01"), an "=", and the
// value label that follows it. The glyphs are Label6 labels inside the box; the value label is a
// named label of its own (Label5(10), ...), placed right after the "=".

#include <QFrame>
#include <QString>

class QLabel;

namespace vz {

struct SymbolGlyphs {
    QString symbol;                   // "t", "r", "F", "χ", "z"
    double symbol_point_size = 0;     // 0: the window font's size; the correlation panel uses 15
    QString superscript;              // "2" for χ²
    QString subscript;                // "0.05", "r 0.01", "  0.05"
    double subscript_point_size = 0;  // 0: two thirds of the symbol's size
    bool italic = true;
};

class SymbolCaption : public QFrame {
    Q_OBJECT
public:
    // `name` is the box's own name ("Picture5(5)"), `value_name` that of the value label
    // ("Label5(10)"); an empty value_name makes a caption without a value label.
    SymbolCaption(QWidget* parent, const QString& name, const SymbolGlyphs& glyphs, const QString& value_name);

    QLabel* valueLabel() const { return value_; }
    void setValue(const QString& text);
    QString value() const;
    // The caption as a reader sees it, e.g. "t0.05=" or "χ2  0.05=" (for tests and accessibility).
    QString readingText() const;
    // The y of the line on which the symbol, the "=" and the value stand, inside the box; a value
    // label placed beside the box lines up when its own baseline is put there.
    int baseline() const { return baseline_; }

private:
    QLabel* value_ = nullptr;
    QString reading_;
    int baseline_ = 0;
};

}  // namespace vz
