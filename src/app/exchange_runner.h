#pragma once
// An import, export or paste of large data, run on a worker thread while its window stays painted,
// one at a time. A progress dialog with a cancel button comes up once the work has taken longer
// than a moment.
//
// Work that is about to replace the window's data (an import, a paste) goes through Run: the
// user's input to the window is held back while it runs (the window still repaints), and Run
// returns when the work is done or cancelled, so the caller goes on as after any dialog: it applies
// the result, or drops it. Work that only reads data taken from the window beforehand (an export
// of the lists' rows as they were) goes through Start: the window takes the user's input as usual
// meanwhile, and the caller hears of the work's end through a callback. Either way, closing the
// window cancels the work, and the window closes once the work has ended.

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace vz {

class ExchangeProgress;

class ExchangeRunner : public QObject {
    Q_OBJECT
public:
    // The pause before the progress dialog appears: short work never shows it.
    static constexpr std::chrono::milliseconds kDefaultProgressDelay{300};
    using Work = std::function<void(ExchangeProgress&)>;

    explicit ExchangeRunner(QWidget* window);
    // Work still running is cancelled and awaited; its end is not reported.
    ~ExchangeRunner() override;

    // Runs `work` on a worker thread with a fresh progress, holding the window's input back, and
    // returns once it has ended: true when it ran to its end and the user did not cancel, false
    // after a cancel (and at once, without running it, while other work runs). A cancel that comes
    // after the work's end but before Run returns still counts, so nothing the work produced may
    // change anything before Run has returned true. `title` names the work in the dialog ("导入").
    bool Run(const QString& title, const Work& work);
    // Starts `work` on a worker thread with a fresh progress and returns at once; the window goes
    // on taking input. `ended` is called on this thread once the work has ended, with true when it
    // ran to its end and the user did not cancel; as with Run, a cancel that comes before that call
    // counts. The work must own what it reads: the window's data may change while it runs. Returns
    // false, without starting the work or ever calling `ended`, while other work runs.
    bool Start(const QString& title, Work work, std::function<void(bool done)> ended);
    bool running() const { return progress_ != nullptr; }

    // How long work runs before the progress dialog appears; 0 shows it at once (tests).
    void SetProgressDelay(std::chrono::milliseconds delay) { delay_ = delay; }

signals:
    // The progress dialog has just been shown.
    void progressShown(QDialog* dialog);
    // Work has started (true) or ended (false, before the caller hears of its end).
    void runningChanged(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Begin(const QString& title, bool holds_input, Work work, std::function<void(bool)> ended);
    // On this thread once the worker of run `run` has reported its end.
    void End(std::uint64_t run);
    void ShowDialog();
    void UpdateDialog();
    void Cancel();

    QWidget* window_;
    std::chrono::milliseconds delay_ = kDefaultProgressDelay;
    std::unique_ptr<ExchangeProgress> progress_;  // while work runs
    std::thread worker_;
    std::uint64_t run_ = 0;  // the number of the latest run, which its worker reports at its end
    bool holds_input_ = false;
    bool close_requested_ = false;  // the window was asked to close during the run
    std::function<void(bool)> ended_;
    QString title_;
    QTimer* show_timer_ = nullptr;
    QTimer* update_timer_ = nullptr;
    QPointer<QDialog> dialog_;  // ExchangeProgress, while shown
    QLabel* dialog_text_ = nullptr;
    QProgressBar* dialog_bar_ = nullptr;
    QPushButton* dialog_cancel_ = nullptr;
};

}  // namespace vz
