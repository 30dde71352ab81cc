#pragma once
// Positions in the window definitions are twips: 15 twips make one pixel at 96 dpi.

#include <QWidget>

namespace vz {

constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

inline void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Objects are named exactly as the window definitions name them: "Text1(3)", "Label5(7)".
inline QString IndexedName(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

}  // namespace vz
