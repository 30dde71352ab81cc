/*
 * Gives the three count grids their common frame: derived grids add entry boxes, totals and
 * headings placed in twips, and each box's textChanged goes through OnTextChanged. That handler
 * drops invalid trailing characters, may move the caret to the end, and then emits cellChanged
 * with the box's index. The index is the box's position in boxes_, so boxes must be added in index
 * order. ClearEntries blocks each box's signals, so a bulk clear reports nothing.
 */
#include "app/count_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/twips.h"
#include "app/ui_text.h"
#include "entry/entry_text.h"

namespace vz {

CountGrid::CountGrid(QWidget* parent, const char* name, Caret caret) : QFrame(parent), caret_(caret) {
    setObjectName(QLatin1String(name));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    PlaceTwips(this, 2460, 1320, 7395, 3375);
}

QLineEdit* CountGrid::AddBox(const char* array, int index, int left, int top, int width, int height) {
    auto* b = new QLineEdit(this);
    b->setObjectName(IndexedName(array, index));
    b->setAlignment(Qt::AlignCenter);
    PlaceTwips(b, left, top, width, height);
    // k is the box's position in boxes_ and is captured by value. It equals `index` only while
    // boxes are added in the order 0, 1, 2…
    const int k = static_cast<int>(boxes_.size());
    connect(b, &QLineEdit::textChanged, this, [this, k] { OnTextChanged(k); });
    // Each new box follows the previous one in the tab order; the first box has none before it.
    if (!boxes_.empty()) setTabOrder(boxes_.back(), b);
    boxes_.push_back(b);
    return b;
}

QLabel* CountGrid::AddLabel(const QString& name, const QString& text, int left, int top, int width, int height,
                            Qt::Alignment alignment) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(alignment);
    PlaceTwips(label, left, top, width, height);
    return label;
}

QLabel* CountGrid::AddLabel(const QString& name, const char* source, int left, int top, int width, int height,
                            Qt::Alignment alignment) {
    // Creates the label with an empty text, then SetUiText fills it from the source in the
    // interface language.
    QLabel* label = AddLabel(name, QString(), left, top, width, height, alignment);
    SetUiText(label, this, source);
    return label;
}

QLabel* CountGrid::AddTotal(int index, int left, int top, int width) {
    // Totals start at "0", are named Label18(index) and are 255 twips high.
    return AddLabel(IndexedName("Label18", index), QStringLiteral("0"), left, top, width, 255, Qt::AlignCenter);
}

QLabel* CountGrid::AddTitle(const QString& name, const char* source, int left, int top, int width) {
    QLabel* title = AddLabel(name, source, left, top, width, 300);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

std::string CountGrid::BoxText(int index) const { return box(index)->text().toStdString(); }

void CountGrid::SetCaption(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

void CountGrid::ClearEntries() {
    for (QLineEdit* b : boxes_) {
        // The blocker keeps clear() from reaching OnTextChanged, so no cellChanged is emitted for
        // any box.
        const QSignalBlocker block(b);
        b->clear();
    }
}

// At least one box must have been added before this is called.
void CountGrid::FocusFirstBox() { boxes_.front()->setFocus(Qt::OtherFocusReason); }

void CountGrid::OnTextChanged(int index) {
    QLineEdit* b = box(index);
    const std::string typed = b->text().toStdString();
    const std::string kept = DropInvalidTrailingChars(typed);
    if (kept != typed) {
        // The filtered text is written back with the box's signals blocked, so setText does not
        // re-enter this handler. The single cellChanged below reports the final text.
        const QSignalBlocker block(b);
        b->setText(QString::fromStdString(kept));
    }
    // In AtEndAfterEveryChange mode the caret goes past the last character after every change,
    // even when nothing was dropped.
    if (caret_ == Caret::AtEndAfterEveryChange) b->setCursorPosition(static_cast<int>(b->text().size()));
    emit cellChanged(index);
}

}  // namespace vz
