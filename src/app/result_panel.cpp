/*
 * Shared pieces of the method result panels: a red-text helper, a full-stop replacement for the
 * summary boxes, and the ResultPanel base frame. The frame places itself at a fixed twips
 * rectangle and offers caption helpers that the derived panels call while they build their labels.
 */
#include "app/result_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/twips.h"
#include "app/ui_text.h"
#include "entry/entry_text.h"

namespace vz {

void PaintRed(QWidget* widget) {
    QPalette red = widget->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    widget->setPalette(red);
}

void ReplaceFullWidthStopsIn(QLineEdit* box) {
    const std::string typed = box->text().toStdString();
    const std::string replaced = ReplaceFullWidthStops(typed);
    // Nothing to replace: returning here leaves the box untouched, since setText would also clear
    // its selection and undo history.
    if (replaced == typed) return;
    const int caret = box->cursorPosition();
    const QSignalBlocker block(box);
    box->setText(QString::fromStdString(replaced));
    // setText put the caret at the end, so it goes back to the index it had before.
    box->setCursorPosition(caret);
}

ResultPanel::ResultPanel(QWidget* parent, int method) : QFrame(parent), method_(method) {
    setObjectName(IndexedName("Picture4", method));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    PlaceTwips(this, 2460, 4800, 7395, 2475);
}

QLabel* ResultPanel::AddCaption(const QString& name, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    // A width of zero or less means the label is sized to its text: only the position is in twips,
    // and adjustSize fits the label.
    if (width <= 0) {
        label->move(TwipsToPixels(left), TwipsToPixels(top));
        label->adjustSize();
    } else {
        PlaceTwips(label, left, top, width, height);
    }
    return label;
}

QLabel* ResultPanel::AddCaption(const QString& name, const char* source, int left, int top, int width, int height,
                                const QStringList& arguments) {
    QLabel* label = AddCaption(name, QString(), left, top, width, height);
    SetUiText(label, this, source, arguments, width <= 0);
    return label;
}

QLabel* ResultPanel::AddResultCaption(const QString& name, int left, int top, int width, bool red) {
    QLabel* label = AddCaption(name, QString(), left, top, width);
    if (red) PaintRed(label);
    return label;
}

}  // namespace vz
