#include "app/exchange_runner.h"

#include <malloc.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <thread>

#include "exchange/exchange_progress.h"
#include "stats/vector_registers.h"

namespace vz {

namespace {

constexpr int kBarSteps = 1000;
constexpr int kUpdateMs = 100;  // the dialog follows the counters ten times a second

// The input a user gives a window: held back from the window while a run reads or replaces its
// data. Painting, timers and the window's moves go on.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:  // sent to the action or shortcut itself
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// The window an object belongs to: the window of its nearest widget (an action: of the widget
// that holds it), a popup menu counting as part of the window it pops up from.
QWidget* OwningWindow(QObject* object) {
    for (QObject* o = object; o; o = o->parent()) {
        if (!o->isWidgetType()) continue;
        QWidget* window = static_cast<QWidget*>(o)->window();
        if (window->windowType() != Qt::Popup) return window;
        o = window;
    }
    return nullptr;
}

}  // namespace

ExchangeRunner::ExchangeRunner(QWidget* window) : QObject(window), window_(window) {}

ExchangeRunner::~ExchangeRunner() = default;

bool ExchangeRunner::Run(const QString& title, const std::function<void(ExchangeProgress&)>& work) {
    if (running()) return false;  // one run at a time (the window's input is held back meanwhile)
    ExchangeProgress progress;
    progress_ = &progress;
    close_requested_ = false;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);

    QEventLoop loop;
    std::atomic<bool> finished{false};
    QTimer show_timer;
    show_timer.setSingleShot(true);
    QTimer update_timer;
    update_timer.setInterval(kUpdateMs);
    connect(&update_timer, &QTimer::timeout, this, &ExchangeRunner::UpdateDialog);
    connect(&show_timer, &QTimer::timeout, this, [&] {
        ShowDialog(title);
        update_timer.start();
    });
    if (delay_.count() <= 0) {
        ShowDialog(title);
        update_timer.start();
    } else {
        show_timer.start(delay_);
    }

    std::thread worker([&] {
        // Threads started from the interface thread inherit its dirty vector registers, which slow
        // plain SSE code (number parsing and printing) several times over.
        ClearUpperVectorRegisters();
        work(progress);
        finished.store(true);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Left early only when the application quits: the work is then cancelled and awaited.
    loop.exec();
    if (!finished.load()) progress.Cancel();
    worker.join();

    show_timer.stop();
    update_timer.stop();
    if (dialog_) {
        UpdateDialog();
        // The window the dialog came up over is the one the user goes on with.
        const bool had_focus = dialog_->windowHandle() && QGuiApplication::focusWindow() == dialog_->windowHandle();
        dialog_->hide();
        if (had_focus) window_->activateWindow();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    progress_ = nullptr;
    // A close asked for during the run cancelled it; the window closes now that it is over.
    if (close_requested_) QTimer::singleShot(0, window_, &QWidget::close);
    // Once the caller has put the result in place of the old data or dropped it, the memory freed
    // (much of it in the worker thread's own malloc arena) goes back to the system instead of
    // staying with the program.
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
    return !progress.cancelled();
}

void ExchangeRunner::Cancel() {
    if (!progress_ || progress_->cancelled()) return;
    progress_->Cancel();
    if (dialog_) {
        dialog_text_->setText(tr("正在取消…"));
        dialog_cancel_->setEnabled(false);
    }
}

void ExchangeRunner::ShowDialog(const QString& title) {
    dialog_ = new QDialog(window_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_->setObjectName(QStringLiteral("ExchangeProgress"));
    dialog_->setWindowTitle(title);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_text_ = new QLabel(dialog_);
    dialog_text_->setObjectName(QStringLiteral("ExchangeProgressText"));
    dialog_text_->setMinimumWidth(280);
    dialog_bar_ = new QProgressBar(dialog_);
    dialog_bar_->setObjectName(QStringLiteral("ExchangeProgressBar"));
    dialog_bar_->setTextVisible(false);
    dialog_cancel_ = new QPushButton(tr("取消"), dialog_);
    dialog_cancel_->setObjectName(QStringLiteral("ExchangeProgressCancel"));
    auto* column = new QVBoxLayout(dialog_);
    column->addWidget(dialog_text_);
    column->addWidget(dialog_bar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dialog_cancel_);
    column->addLayout(buttons);
    connect(dialog_cancel_, &QPushButton::clicked, this, &ExchangeRunner::Cancel);
    // Escape and the window's close button cancel too.
    connect(dialog_, &QDialog::rejected, this, &ExchangeRunner::Cancel);
    UpdateDialog();
    dialog_->show();
    emit progressShown(dialog_);
}

void ExchangeRunner::UpdateDialog() {
    if (!dialog_ || !progress_) return;
    if (progress_->cancelled()) return;  // "正在取消…" stays
    const QString title = dialog_->windowTitle();
    dialog_text_->setText(tr("正在%1…  已处理 %2 行").arg(title).arg(progress_->rows()));
    const std::uint64_t total = progress_->total();
    if (total == 0) {
        dialog_bar_->setRange(0, 0);  // a busy bar while the size of the work is unknown
        return;
    }
    dialog_bar_->setRange(0, kBarSteps);
    const std::uint64_t done = std::min(progress_->done(), total);
    dialog_bar_->setValue(static_cast<int>(done * kBarSteps / total));
}

bool ExchangeRunner::eventFilter(QObject* watched, QEvent* event) {
    if (!progress_ || OwningWindow(watched) != window_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close && watched == window_) {
        // The window cannot go while the work uses its data: the run is cancelled and the window
        // closes once it has ended.
        close_requested_ = true;
        Cancel();
        event->ignore();
        return true;
    }
    if (!IsUserInput(event->type())) return QObject::eventFilter(watched, event);
    // An accepted ShortcutOverride keeps the window's shortcuts from firing; a drop is refused.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)
        event->ignore();
    else
        event->accept();
    return true;
}

}  // namespace vz
