/*
 * Sets the first family of a fixed list that is installed as the 9-point application font; if none
 * is installed, the current application font is kept and only resized to 9 points.
 */
#include "app/program_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace vz {

void ApplyProgramFont() {
    const QStringList families = QFontDatabase::families();
    for (const char* name : {"宋体", "SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC"}) {
        const QString family = QString::fromUtf8(name);
        if (families.contains(family)) {
            QApplication::setFont(QFont(family, 9));
            return;
        }
    }
    QFont fallback = QApplication::font();
    fallback.setPointSize(9);
    QApplication::setFont(fallback);
}

}  // namespace vz
