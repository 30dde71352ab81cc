#pragma once
// A data-entry box of a grid: a line edit that reports navigation keys and right-button releases
// to its grid. The clipboard, undo and context-menu commands are taken away by EntryBoxFilter.

#include <QLineEdit>

namespace vz {

class EntryBox : public QLineEdit {
    Q_OBJECT
public:
    // upOnRelease: the box reacts to the up arrow when the key is released (group 1 of the
    // two-group grid), otherwise when it is pressed.
    EntryBox(QWidget* parent, bool upOnRelease);

    void PutCaretAtEnd();

signals:
    void nextRowRequested();
    void previousRowRequested();
    void rightButtonReleased(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool up_on_release_;
};

// Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z, or the platform's own undo or redo key: the keys of the window's
// 撤销 and 重做, which act only while the focus is outside the boxes data are typed into.
bool IsUndoOrRedoKey(const QKeyEvent* key);

// The filter every entry box of the five data groups gets when the main window loads: no
// standard context menu, no undo, redo, cut, copy, paste or clear (by keyboard or menu), no
// middle-button paste of the selection and no dropped text. Data reach the lists only by typing
// and by the group menus.
class EntryBoxFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Install(QLineEdit* box);
    void Remove(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The filter of the other boxes data are typed into (the count grids' cells, the summary boxes):
// they keep their own undo of the text being typed, and the window's undo and redo keys never act
// while the focus is in them.
class OwnUndoKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Install(QLineEdit* box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vz
