#pragma once
// The run lifecycle behind the simulator window: the generator's stages go on a worker thread, so
// the window stays responsive; the generator asks a stop flag at every step, and Stop sets it and
// waits for the worker (a few steps at most). Each run has an id: a result that arrives from a run
// that was stopped is dropped. A finished run's output is handed to the window a slice of lines at
// a time, from the event loop, so that a long output does not freeze the window while it goes
// into the box.

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "simulator/normal_generator.h"

class QTimer;

namespace vz {

class SimulationRun : public QObject {
    Q_OBJECT
public:
    explicit SimulationRun(QObject* parent = nullptr);
    // Stops a run in progress and waits for its worker.
    ~SimulationRun() override;

    // From Start until the last slice is handed over or the run is stopped.
    bool active() const { return active_; }
    // While the output is being handed over: the whole output, one value per line. Null otherwise.
    const QString* pendingOutput() const { return result_ ? &pending_output_ : nullptr; }

    // Runs the plan on a worker thread with a freshly seeded generator.
    void Start(const SimulationPlan& plan);
    // Ends the run in whatever stage it is; nothing of it is handed over afterwards.
    void Stop();

signals:
    // The worker is done; the output's slices follow.
    void outputStarted();
    // The next lines of the output, each with its line break (the output's last line has none).
    void sliceReady(const QString& lines);
    // The last slice was handed over and the run is no longer active.
    void finished(const vz::SimulationResult& result);

private:
    void TakeResult(unsigned run, std::shared_ptr<const SimulationResult> result, const QString& shown);
    void HandOverSlice();
    void EndWorker();

    bool active_ = false;
    unsigned run_ = 0;  // the run whose result is awaited; a stop moves it on
    std::atomic<bool> stop_flag_{false};
    std::thread worker_;

    std::shared_ptr<const SimulationResult> result_;  // the finished run whose output is handed over
    QString pending_output_;
    qsizetype handed_over_ = 0;
    QTimer* slice_timer_ = nullptr;
};

}  // namespace vz
