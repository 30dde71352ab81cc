/*
 * Builds the toolbar strip across the top of the main window from a fixed table of items. Each
 * item is a flat frame with an icon, a caption and a transparent label laid over the whole frame,
 * and the item filters that label's mouse events. A left press sinks the frame. A left release
 * after that press redraws it flat, then emits activated(index), but only if the pointer is still
 * inside the label. The strip re-emits every item's signal as its own and keeps the items in a map
 * by index.
 */
#include "app/toolbar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "app/twips.h"
#include "app/ui_text.h"

namespace vz {

ToolbarItem::ToolbarItem(QWidget* parent, int index, int left, int width, const char* caption, const QString& icon)
    : QFrame(parent), index_(index) {
    setObjectName(IndexedName("Picture14", index));
    // All sizes are twips: the 555-twip height becomes (555+7)/15 = 37 px, and a left of 120
    // becomes 8 px.
    PlaceTwips(this, left, 180, width, 555);
    setAutoFillBackground(true);

    auto* image = new QLabel(this);
    image->setObjectName(IndexedName("Image7", index));
    image->setPixmap(QPixmap(icon));
    PlaceTwips(image, 150, 90, 390, 390);
    image->setAlignment(Qt::AlignCenter);

    caption_ = new QLabel(this);
    SetUiText(caption_, "vz::ToolbarStrip", caption);
    caption_->setObjectName(IndexedName("Label15", index));
    // The caption takes the item's width less 690 twips; for a 1095-twip item that is 405 twips,
    // or 27 px.
    PlaceTwips(caption_, 660, 150, width - 690, 255);

    // Transparent and on top: the only part of the item that receives the mouse.
    click_area_ = new QLabel(this);
    click_area_->setObjectName(IndexedName("Label28", index));
    click_area_->setAttribute(Qt::WA_TranslucentBackground);
    // rect() already holds the size set by PlaceTwips, so the click area covers the whole item;
    // its geometry is set only here.
    click_area_->setGeometry(rect());
    click_area_->setCursor(Qt::PointingHandCursor);
    click_area_->installEventFilter(this);
    click_area_->raise();
    // Starts flat with pressed_ false, so a release arriving without a press here is ignored.
    SetLook(false);
}

void ToolbarItem::setItemEnabled(bool enabled) {
    caption_->setEnabled(enabled);
    click_area_->setEnabled(enabled);
}

void ToolbarItem::SetLook(bool pressed) {
    pressed_ = pressed;
    // The pressed look does not reset the background role; the button-face colour set for the flat
    // look stays.
    if (pressed) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
        setBackgroundRole(QPalette::Button);  // the system colour of button faces
    }
}

void ToolbarItem::PressToolbarItem() {
    SetLook(true);
    // repaint() paints at once rather than queueing an update, so the sunken look shows before the
    // release.
    repaint();
}

void ToolbarItem::ReleaseToolbarItem(bool over_item) {
    SetLook(false);
    repaint();  // drawn flat before the action starts (it may open a modal dialog)
    // A press dragged off the item and released outside ends flat with no signal.
    if (over_item) emit activated(index_);
}

bool ToolbarItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == click_area_) {
        // Consuming the press keeps it from the label; only a left button counts.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            PressToolbarItem();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && pressed_) {
            // The event was sent to the click area, so the position is in its coordinates and its
            // own rect() decides whether the release is over the item.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            ReleaseToolbarItem(click_area_->rect().contains(at));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

ToolbarStrip::ToolbarStrip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame1"));
    // The strip is 9930 × 765 twips, which is 662 × 51 px.
    PlaceTwips(this, 0, 0, 9930, 765);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    struct ItemDefinition {
        int index, left, width;
        const char* caption;
        const char* icon;
    };
    // The indices are not contiguous; item() returns nullptr for any index not in this table, such
    // as 2.
    static const ItemDefinition kItems[] = {
        {0, 120, 1095, QT_TR_NOOP("导入"), ":/images/import.png"},
        {1, 1380, 1095, QT_TR_NOOP("导出"), ":/images/export.png"},
        {3, 2820, 1995, "Zivored", ":/images/tutorial.png"},
        {4, 6360, 1155, QT_TR_NOOP("帮助"), ":/images/help.png"},
    };
    for (const ItemDefinition& s : kItems) {
        auto* item = new ToolbarItem(this, s.index, s.left, s.width, s.caption, QString::fromLatin1(s.icon));
        // A signal-to-signal connection, so the strip's activated carries the item's index
        // unchanged.
        connect(item, &ToolbarItem::activated, this, &ToolbarStrip::activated);
        items_.insert(s.index, item);
    }
}

}  // namespace vz
