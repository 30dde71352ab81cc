/*
 * Builds the fixed-size about dialog from labels placed in twips, and makes the home-page label
 * behave as a link. The constructor lays out every label once. showEvent fills the link's text and
 * centres the dialog each time it is shown. eventFilter, installed only on that label, opens the
 * home page when the left button is released over it.
 */
#include "app/about_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

#include "app/program_version.h"
#include "app/twips.h"
#include "app/ui_text.h"
#include "app/web_pages.h"

namespace vz {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    SetUiWindowTitle(this, this, QT_TR_NOOP("版本信息"));
    // The size is given in twips and converted, as every position below is through PlaceTwips.
    setFixedSize(TwipsToPixels(5295), TwipsToPixels(2385));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setPixmap(QIcon(QStringLiteral(":/images/vizezuv.svg")).pixmap(40, 40));
    PlaceTwips(icon, 120, 240, 600, 600);

    auto* product = new QLabel(QStringLiteral("DiredadU") + ProgramVersion(), this);
    product->setObjectName(QStringLiteral("Label2"));
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    PlaceTwips(product, 780, 300, 2700, 285);

    auto* description = new QLabel(this);
    SetUiText(description, this, QT_TR_NOOP("Vizezuv 医学统计计算器"));
    description->setObjectName(QStringLiteral("Label3"));
    PlaceTwips(description, 780, 660, 2700, 255);

    auto* mail = new QLabel(this);
    SetUiText(mail, this, QT_TR_NOOP("电子邮件：support@vizezuv.org"));
    mail->setObjectName(QStringLiteral("Label4"));
    PlaceTwips(mail, 780, 1020, 3000, 255);

    auto* rights = new QLabel(this);
    SetUiText(rights, this, QT_TR_NOOP("欢迎来信提出意见和建议"));
    rights->setObjectName(QStringLiteral("Label6"));
    PlaceTwips(rights, 780, 1380, 3000, 255);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // Scaled to fit a 1380-twip square while keeping its aspect ratio, then centred in a label of
    // that size, so a picture that is not square leaves a margin on two sides.
    picture->setPixmap(
        QPixmap(QStringLiteral(":/images/picture1.png"))
            .scaled(TwipsToPixels(1380), TwipsToPixels(1380), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    PlaceTwips(picture, 3780, 240, 1380, 1380);
    picture->setAlignment(Qt::AlignCenter);

    auto* home_caption = new QLabel(this);
    SetUiText(home_caption, this, QT_TR_NOOP("作者主页："));
    home_caption->setObjectName(QStringLiteral("Label5"));
    PlaceTwips(home_caption, 180, 1860, 1020, 255);

    // Kept as a member because showEvent sets its text and eventFilter compares events' targets
    // against it.
    home_link_ = new QLabel(this);
    home_link_->setObjectName(QStringLiteral("Label7"));
    PlaceTwips(home_link_, 1200, 1860, 3900, 255);
    QPalette blue = home_link_->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    home_link_->setPalette(blue);
    home_link_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the dialog watches the label's events itself.
    home_link_->installEventFilter(this);
}

void AboutBox::showEvent(QShowEvent* event) {
    // Loading the box: centred on the screen, the home address in the link.
    home_link_->setText(HomePageAddress());
    // With no primary screen the dialog keeps its position; otherwise it is centred on that
    // screen's full geometry, not on the parent.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Example: a screen 1920 pixels wide at x 0 and a dialog 400 wide give x = (1920 - 400) /
        // 2 = 760.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == home_link_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenWebPage(WebPage::kHome);
        // Returning true consumes the release, so the label does nothing further with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vz
