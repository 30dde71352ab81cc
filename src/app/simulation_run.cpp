/*
 * Runs a simulation plan on one std::thread, posts the result back to this object's thread, and
 * feeds the output out in slices from a zero-interval timer. Start and Stop both move the run id
 * on, so TakeResult drops a result that an earlier worker queued.
 */
#include "app/simulation_run.h"

#include <QTimer>
#include <chrono>
#include <random>

namespace vz {

namespace {

constexpr int kLinesPerSlice = 5000;

std::uint64_t FreshSeed() {
    std::random_device device;
    const auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The high and low 32 bits come from two random_device draws, with the clock mixed in.
    return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ clock;
}

}  // namespace

SimulationRun::SimulationRun(QObject* parent) : QObject(parent) {
    slice_timer_ = new QTimer(this);
    slice_timer_->setInterval(0);
    connect(slice_timer_, &QTimer::timeout, this, &SimulationRun::HandOverSlice);
}

SimulationRun::~SimulationRun() {
    stop_flag_ = true;
    EndWorker();
}

void SimulationRun::EndWorker() {
    if (worker_.joinable()) worker_.join();
}

void SimulationRun::Start(const SimulationPlan& plan) {
    active_ = true;
    // A previous worker must be joined before worker_ is reassigned, since assigning to a joinable
    // std::thread terminates the program; the stop flag is reset only after that join.
    EndWorker();
    stop_flag_ = false;
    const unsigned run = ++run_;
    worker_ = std::thread([this, run, plan, seed = FreshSeed()] {
        auto result = std::make_shared<SimulationResult>(
            RunSimulation(plan, seed, [this] { return stop_flag_.load(std::memory_order_relaxed); }));
        // The box's form of the output (one value per line) is made here, off the window's thread.
        QString shown = QString::fromStdString(result->output).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QMetaObject::invokeMethod(
            this, [this, run, result, shown = std::move(shown)] { TakeResult(run, result, shown); },
            Qt::QueuedConnection);
    });
}

void SimulationRun::TakeResult(unsigned run, std::shared_ptr<const SimulationResult> result, const QString& shown) {
    if (run != run_ || !active_) return;  // a stopped run
    // The worker has already posted its result and is ending, so this join is short.
    EndWorker();
    result_ = std::move(result);
    pending_output_ = shown;
    handed_over_ = 0;
    emit outputStarted();
    HandOverSlice();
    // The timer runs only when the first slice left lines over; otherwise HandOverSlice has
    // already finished and moved result_ out.
    if (result_) slice_timer_->start();
}

void SimulationRun::HandOverSlice() {
    // The next lines, each with its line break (the last line of the output has none).
    qsizetype end = handed_over_;
    // A slice stops after 5000 line breaks or at the end: 12000 lines go out as slices of 5000,
    // 5000 and 2000, and an empty output yields one empty slice and finishes.
    for (int line = 0; line < kLinesPerSlice; ++line) {
        const qsizetype line_break = pending_output_.indexOf(u'\n', end);
        if (line_break < 0) {
            end = pending_output_.size();
            break;
        }
        end = line_break + 1;
    }
    const qsizetype start = handed_over_;
    handed_over_ = end;
    emit sliceReady(pending_output_.mid(start, end - start));
    if (handed_over_ < pending_output_.size()) return;

    slice_timer_->stop();
    const std::shared_ptr<const SimulationResult> result = std::move(result_);
    pending_output_.clear();
    active_ = false;
    emit finished(*result);
}

void SimulationRun::Stop() {
    stop_flag_ = true;
    EndWorker();
    ++run_;
    active_ = false;
    slice_timer_->stop();
    result_.reset();
    pending_output_.clear();
}

}  // namespace vz
