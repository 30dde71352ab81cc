#pragma once
// The busy bar of the simulator window: the blue bar Label3 inside its box Picture2 grows by 100
// twips at every tick of Timer1 (every 100 ms) while a run goes on, and starts again at 1 twip once
// it is wider than its box.

#include <QObject>

class QFrame;
class QLabel;
class QTimer;

namespace vz {

// The bar's width after a tick: 100 twips wider, or 1 twip once that is wider than the box.
int NextBusyBarWidth(int width_twips, int box_width_twips);

class BusyBar : public QObject {
    Q_OBJECT
public:
    // The bar is made inside `box`, whose size in twips is given; it is hidden until started.
    BusyBar(QFrame* box, int box_width_twips, int box_height_twips);

    // Shown at 1 twip and growing from there.
    void Start();
    // Hidden; the timer stopped.
    void Stop();

private:
    void Tick();
    void Place();

    QLabel* bar_ = nullptr;    // Label3
    QTimer* timer_ = nullptr;  // Timer1
    int box_width_twips_;
    int height_twips_;
    int width_twips_ = 1;
};

}  // namespace vz
