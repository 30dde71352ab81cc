#include "app/entry_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vz {

EntryBox::EntryBox(QWidget* parent, bool upOnRelease) : QLineEdit(parent), up_on_release_(upOnRelease) {
    // The rows are 15 pixels high: a thin border and no inner padding keep the digits whole.
    setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #8c8c8c; padding: 0px 2px; background: white; }"
                       "QLineEdit:focus { border: 1px solid #2a6fdb; }"
                       "QLineEdit:disabled { background: #f0f0f0; }"));
    setAcceptDrops(false);
    setDragEnabled(false);
    // The CJK font's line (ascent and descent) is taller than the row: centred as a whole, it put
    // the digits' baseline on the bottom border, where scaled screens (125%) cut them off. The
    // text area reaches up past the top instead, by what centres the digits in the row.
    const QFontMetrics metrics(font());
    const int lift = metrics.ascent() - metrics.descent() - metrics.capHeight() + 1;
    if (lift > 0) setTextMargins(0, -lift, 0, 0);
}

void EntryBox::PutCaretAtEnd() {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            event->accept();  // consumed: no character, no beep
            emit nextRowRequested();
            return;
        case Qt::Key_Up:
            event->accept();
            if (!up_on_release_) emit previousRowRequested();
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void EntryBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up && up_on_release_ && !event->isAutoRepeat()) {
        event->accept();
        emit previousRowRequested();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void EntryBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit rightButtonReleased(event->globalPosition().toPoint());
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

bool IsUndoOrRedoKey(const QKeyEvent* key) {
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) return true;
    const QKeyCombination combination = key->keyCombination();
    return combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

void EntryBoxFilter::Install(QLineEdit* box) {
    box->installEventFilter(this);
    box->setAcceptDrops(false);
}

void EntryBoxFilter::Remove(QLineEdit* box) { box->removeEventFilter(this); }

bool EntryBoxFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // On X11 the middle button pastes the selection.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Taken here, the window's 撤销 and 重做 do not see these keys either.
            if (IsUndoOrRedoKey(key)) {
                event->accept();
                return true;
            }
            static const QKeySequence::StandardKey kBlocked[] = {
                QKeySequence::Cut,
                QKeySequence::Copy,
                QKeySequence::Paste,
            };
            for (auto k : kBlocked) {
                if (key->matches(k)) {
                    event->accept();
                    return true;
                }
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool OwnUndoKeys::eventFilter(QObject* watched, QEvent* event) {
    // Claimed before the window's shortcuts are looked up; the key press then reaches the box,
    // which undoes its own typing (or ignores a key that is not its undo).
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedoKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vz
