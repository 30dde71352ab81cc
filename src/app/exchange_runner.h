#pragma once
// An import, export or paste of large data, run on a worker thread while its window stays painted.
// While the work runs, the user's input to the window is held back, since the work reads the lists
// or is about to replace them; the window still repaints, and a progress dialog with a cancel
// button comes up once the work has taken longer than a moment. Run returns when the work is done
// or cancelled, so the caller goes on as after any dialog: it applies the result, or drops it.

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace vz {

class ExchangeProgress;

class ExchangeRunner : public QObject {
    Q_OBJECT
public:
    // The pause before the progress dialog appears: short work never shows it.
    static constexpr std::chrono::milliseconds kDefaultProgressDelay{300};

    explicit ExchangeRunner(QWidget* window);
    ~ExchangeRunner() override;

    // Runs `work` on a worker thread with a fresh progress and returns once it has ended: true
    // when it ran to its end and the user did not cancel, false after a cancel. A cancel that comes
    // after the work's end but before Run returns still counts, so nothing the work produced may
    // change anything before Run has returned true. `title` names the work in the dialog ("导入").
    bool Run(const QString& title, const std::function<void(ExchangeProgress&)>& work);
    bool running() const { return progress_ != nullptr; }

    // How long work runs before the progress dialog appears; 0 shows it at once (tests).
    void SetProgressDelay(std::chrono::milliseconds delay) { delay_ = delay; }

signals:
    // The progress dialog has just been shown.
    void progressShown(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowDialog(const QString& title);
    void UpdateDialog();
    void Cancel();

    QWidget* window_;
    std::chrono::milliseconds delay_ = kDefaultProgressDelay;
    ExchangeProgress* progress_ = nullptr;  // while a run goes on
    bool close_requested_ = false;          // the window was asked to close during the run
    QDialog* dialog_ = nullptr;             // ExchangeProgress, while shown
    QLabel* dialog_text_ = nullptr;
    QProgressBar* dialog_bar_ = nullptr;
    QPushButton* dialog_cancel_ = nullptr;
};

}  // namespace vz
