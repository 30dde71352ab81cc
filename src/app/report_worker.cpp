#include "app/report_worker.h"

#include <QMetaObject>

#include "stats/vector_registers.h"

namespace vz {

ReportWorker::ReportWorker(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(1);
    // The thread stays for the next job: a report is recomputed after every pause in typing.
    pool_.setExpiryTimeout(-1);
}

ReportWorker::~ReportWorker() {
    Cancel();
    pool_.waitForDone();
}

void ReportWorker::Cancel() {
    ++generation_;
    pool_.clear();
    busy_ = false;
}

void ReportWorker::Start(ReportJob job) {
    Cancel();
    const std::uint64_t generation = generation_.load();
    busy_ = true;
    pool_.start([this, generation, job = std::move(job)] {
        // Threads started from the interface thread inherit its dirty vector registers, which
        // slow plain SSE code several times over.
        ClearUpperVectorRegisters();
        const CancelCheck cancelled = [this, generation] { return generation_.load() != generation; };
        std::optional<ReportSource> report = job(cancelled);
        if (!report || cancelled()) return;
        auto shared = std::make_shared<const ReportSource>(std::move(*report));
        // The destructor waits for this job, so the worker outlives the call; an event still queued
        // when the worker goes is discarded with it.
        QMetaObject::invokeMethod(
            this, [this, generation, shared] { Deliver(generation, shared); }, Qt::QueuedConnection);
    });
}

void ReportWorker::Deliver(std::uint64_t generation, std::shared_ptr<const ReportSource> report) {
    if (generation != generation_.load()) return;
    busy_ = false;
    emit finished(std::move(report));
}

}  // namespace vz
