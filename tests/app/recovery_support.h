#pragma once
// Shared by the recovery test and the program it kills (recovery_child.cpp): what that program
// types, and one line that tells two windows' data and results apart.

#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <array>

#include "app/main_window.h"
#include "app/methods.h"
#include "caption_names.h"

namespace vz::test {

// Typed into the three groups of the analysis of variance; the first group runs past the tenth
// row, so the grid has scrolled when the program is killed.
inline constexpr int kTypedMethod = kAnova;
inline const std::array<QStringList, 3> kTypedGroups = {
    QStringList{"1.50", "2", ".5", "3.25", "4", "5", "6", "7", "8", "9", "10", "11.750"},
    QStringList{"20", "21.50", "-19"},
    QStringList{"15", "16", "14.0", "0"},
};

// The method, every row of the five lists, the grids' windows, the text of every box that is not
// backed by a list, the title and the F line, on one line.
inline QString Fingerprint(const MainWindow& form) {
    const EnteredData data = form.CaptureData();
    QStringList parts{QString::number(data.method), form.findChild<QLabel*>(kTitle)->text(),
                      form.findChild<QLabel*>(kAnovaFLine)->text()};
    for (const SampleRows& rows : data.groups) {
        QStringList texts;
        for (const std::string& text : rows.Texts()) texts << QString::fromStdString(text);
        parts << texts.join(QLatin1Char('|'));
    }
    for (const GridWindow& w : data.windows) parts << QStringLiteral("%1/%2").arg(w.offset).arg(w.max_offset);
    for (const char* bar : {"VS1", "VSl1"}) {
        const auto* scroll = form.findChild<QScrollBar*>(QLatin1String(bar));
        parts << QStringLiteral("%1/%2").arg(scroll->value()).arg(scroll->maximum());
    }
    const auto add = [&](const auto& boxes) {
        for (const std::string& text : boxes) parts << QString::fromStdString(text);
    };
    add(data.two_sample_boxes);
    add(data.anova_boxes);
    add(data.fourfold_boxes);
    add(data.rxc_boxes);
    add(data.graded_boxes);
    return parts.join(QLatin1Char(';'));
}

}  // namespace vz::test
