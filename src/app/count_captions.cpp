/*
 * Two helpers that make a SymbolCaption on a panel at a position in twips and return it. One draws
 * χ with superscript 2 and the caller's subscript. The other draws a bare z and paints its value
 * label red. Each names its picture Picture5(index) and names its value label after value_name.
 */
#include "app/count_captions.h"

#include <QLabel>
#include <QPalette>

#include "app/symbol_caption.h"
#include "app/twips.h"

namespace vz {

SymbolCaption* AddChiSquareCaption(QWidget* panel, int index, const QString& subscript, const QString& value_name,
                                   int left, int top) {
    SymbolGlyphs glyphs;
    glyphs.symbol = QStringLiteral("χ");
    glyphs.symbol_point_size = 15;
    glyphs.superscript = QStringLiteral("2");
    glyphs.subscript = subscript;
    glyphs.subscript_point_size = 7.5;
    auto* caption = new SymbolCaption(panel, IndexedName("Picture5", index), glyphs, value_name);
    caption->move(TwipsToPixels(left), TwipsToPixels(top));
    return caption;
}

SymbolCaption* AddZCaption(QWidget* panel, int index, const QString& value_name, int left, int top) {
    SymbolGlyphs glyphs;
    glyphs.symbol = QStringLiteral("z");
    glyphs.symbol_point_size = 15;
    auto* caption = new SymbolCaption(panel, IndexedName("Picture5", index), glyphs, value_name);
    caption->move(TwipsToPixels(left), TwipsToPixels(top));
    // Only the z caption's value is painted red; the χ² helper leaves the label's default colour.
    PaintRed(caption->valueLabel());
    return caption;
}

}  // namespace vz
