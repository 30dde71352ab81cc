#pragma once
// The report's slow part on a thread of its own: ranks, exact tests, quartiles and the points of
// the plots, computed from a copy of the values taken when the job was made. A new job cancels
// the one before it through its cancel check; a result that arrives from a cancelled job (its
// generation is no longer the current one) is dropped, so the pane never shows figures of data
// that have since changed. What a job delivers is the figures with the builders of its report, so
// that the report can be built in either language without computing anything again.

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "report/report_document.h"
#include "report/report_language.h"
#include "report/report_plot.h"
#include "stats/exact_figures.h"

namespace vz {

// What the pane shows: the report and its plot.
struct ReportView {
    ReportDocument document;
    ReportPlot plot;
};

// The report of the current figures in either language: the view built by the pure builders from
// the figures the function holds (a few microseconds; nothing is computed again).
struct ReportSource {
    std::function<ReportView(ReportLanguage)> build;
    // The view in the language; the empty view without a report.
    ReportView View(ReportLanguage language) const { return build ? build(language) : ReportView{}; }
};

// A job computes the whole report from the values it holds; nullopt when its cancel check stopped it.
using ReportJob = std::function<std::optional<ReportSource>(const CancelCheck& cancelled)>;

// The current method's report as the main window assembles it: the report that can be shown at
// once and, when part of it needs every value, the job that computes the whole (made only when the
// values are to be copied for it).
struct MethodReport {
    ReportSource source;
    bool needs_work = false;
    ReportJob job;
};

class ReportWorker : public QObject {
    Q_OBJECT
public:
    explicit ReportWorker(QObject* parent = nullptr);
    // Cancels the job in progress and waits for it (a cancel check is asked every few thousand
    // values, so this is quick).
    ~ReportWorker() override;

    // Runs the job after cancelling any earlier one; its report arrives through `finished`.
    void Start(ReportJob job);
    // Cancels the job in progress (and one waiting to start); its result is dropped.
    void Cancel();
    // A job was started and neither finished nor was cancelled.
    bool busy() const { return busy_; }

signals:
    void finished(std::shared_ptr<const vz::ReportSource> report);

private:
    void Deliver(std::uint64_t generation, std::shared_ptr<const ReportSource> report);

    QThreadPool pool_;
    std::atomic<std::uint64_t> generation_{0};
    bool busy_ = false;
};

}  // namespace vz
