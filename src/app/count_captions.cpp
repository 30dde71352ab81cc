#include "app/count_captions.h"

#include <QLabel>
#include <QPalette>

#include "app/symbol_caption.h"
#include "app/twips.h"

namespace vz {

SymbolCaption* AddChiSquareCaption(QWidget* panel, int index, const QString& subscript, const QString& value_name,
                                   int left, int top) {
    SymbolSpec spec;
    spec.symbol = QStringLiteral("χ");
    spec.symbol_point_size = 15;
    spec.superscript = QStringLiteral("2");
    spec.subscript = subscript;
    spec.subscript_point_size = 7.5;
    auto* caption = new SymbolCaption(panel, IndexedName("Picture5", index), spec, value_name);
    caption->move(TwipsToPixels(left), TwipsToPixels(top));
    return caption;
}

SymbolCaption* AddZCaption(QWidget* panel, int index, const QString& value_name, int left, int top) {
    SymbolSpec spec;
    spec.symbol = QStringLiteral("z");
    spec.symbol_point_size = 15;
    auto* caption = new SymbolCaption(panel, IndexedName("Picture5", index), spec, value_name);
    caption->move(TwipsToPixels(left), TwipsToPixels(top));
    PaintRed(caption->valueLabel());
    return caption;
}

}  // namespace vz
