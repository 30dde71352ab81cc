#pragma once
// The toolbar strip Frame1 across the top of the main window. Each item is a flat box
// Picture14(i) with an icon Image7(i), a caption Label15(i) and a transparent Label28(i) over the
// whole box that takes the mouse: pressed, the box looks sunken with a single border; released,
// it is drawn flat again and only then, if the button was released over the same item, the
// item's action runs.

#include <QFrame>
#include <QMap>

class QLabel;

namespace vz {

class ToolbarItem : public QFrame {
    Q_OBJECT
public:
    // `caption` is a fixed text of ToolbarStrip, shown in the interface language.
    ToolbarItem(QWidget* parent, int index, int left, int width, const char* caption, const QString& icon);
    int index() const { return index_; }
    bool isPressed() const { return pressed_; }
    // The caption and the click area (the item's enabled state follows the selected method).
    void setItemEnabled(bool enabled);
    QLabel* caption() const { return caption_; }
    QLabel* clickArea() const { return click_area_; }

    void PressToolbarItem();
    // Flat again; then, when the button was released over the item, its action runs.
    void ReleaseToolbarItem(bool over_item);

signals:
    void activated(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLook(bool pressed);

    int index_;
    bool pressed_ = false;
    QLabel* caption_ = nullptr;
    QLabel* click_area_ = nullptr;
};

class ToolbarStrip : public QFrame {
    Q_OBJECT
public:
    explicit ToolbarStrip(QWidget* parent);
    ToolbarItem* item(int index) const { return items_.value(index); }

signals:
    void activated(int index);

private:
    QMap<int, ToolbarItem*> items_;
};

}  // namespace vz
