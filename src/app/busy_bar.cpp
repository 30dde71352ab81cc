/*
 * Animates a blue label that grows across its box, driven by a 100 ms timer. Start resets the
 * width and places and shows the bar before the timer runs. Each Tick takes the next width from
 * NextBusyBarWidth and places the label again. Stop halts the timer and hides the bar.
 */
#include "app/busy_bar.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "app/twips.h"

namespace vz {

namespace {
constexpr int kTickMs = 100;
constexpr int kGrowthTwips = 100;
}  // namespace

int NextBusyBarWidth(int width_twips, int box_width_twips) {
    const int next = width_twips + kGrowthTwips;
    // Example: with a 1000-twip box, width 900 becomes 1000 and stays, since equal is not wider;
    // width 901 would give 1001, so it restarts at 1.
    return next > box_width_twips ? 1 : next;
}

BusyBar::BusyBar(QFrame* box, int box_width_twips, int box_height_twips)
    : QObject(box), box_width_twips_(box_width_twips), height_twips_(box_height_twips) {
    bar_ = new QLabel(box);
    bar_->setObjectName(QStringLiteral("Label3"));
    bar_->setAutoFillBackground(true);
    QPalette blue = bar_->palette();
    blue.setColor(QPalette::Window, Qt::blue);
    bar_->setPalette(blue);
    bar_->hide();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &BusyBar::Tick);
}

void BusyBar::Start() {
    width_twips_ = 1;
    // Placed before it is shown, so the bar never appears at the width an earlier run left.
    Place();
    bar_->show();
    timer_->start();
}

void BusyBar::Stop() {
    timer_->stop();
    bar_->hide();
}

void BusyBar::Tick() {
    width_twips_ = NextBusyBarWidth(width_twips_, box_width_twips_);
    Place();
}

void BusyBar::Place() { PlaceTwips(bar_, 0, 0, width_twips_, height_twips_); }

}  // namespace vz
