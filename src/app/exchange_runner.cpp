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

#include "exchange/exchange_progress.h"
#include "stats/vector_registers.h"

namespace vz {

namespace {

constexpr int kBarSteps = 1000;
constexpr int kUpdateMs = 100;  // the dialog follows the counters ten times a second

// The input a user gives a window: held back from the window while a run is about to replace its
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

ExchangeRunner::ExchangeRunner(QWidget* window) : QObject(window), window_(window) {
    show_timer_ = new QTimer(this);
    show_timer_->setSingleShot(true);
    connect(show_timer_, &QTimer::timeout, this, &ExchangeRunner::ShowDialog);
    update_timer_ = new QTimer(this);
    update_timer_->setInterval(kUpdateMs);
    connect(update_timer_, &QTimer::timeout, this, &ExchangeRunner::UpdateDialog);
}

ExchangeRunner::~ExchangeRunner() {
    if (!running()) return;
    progress_->Cancel();
    worker_.join();
    if (holds_input_) QApplication::restoreOverrideCursor();
    delete dialog_;
}

bool ExchangeRunner::Run(const QString& title, const Work& work) {
    if (running()) return false;
    bool done = false;
    QEventLoop loop;
    Begin(title, true, work, [&](bool ended_done) {
        done = ended_done;
        loop.quit();
    });
    // Left early only when the application quits: the work is then cancelled and awaited.
    if (running()) loop.exec();
    if (running()) {
        progress_->Cancel();
        End(run_);
    }
    return done;
}

bool ExchangeRunner::Start(const QString& title, Work work, std::function<void(bool done)> ended) {
    if (running()) return false;
    Begin(title, false, std::move(work), std::move(ended));
    return true;
}

void ExchangeRunner::Begin(const QString& title, bool holds_input, Work work, std::function<void(bool)> ended) {
    progress_ = std::make_unique<ExchangeProgress>();
    holds_input_ = holds_input;
    close_requested_ = false;
    ended_ = std::move(ended);
    title_ = title;
    qApp->installEventFilter(this);
    if (holds_input_) QApplication::setOverrideCursor(Qt::BusyCursor);
    emit runningChanged(true);
    if (delay_.count() <= 0)
        ShowDialog();
    else
        show_timer_->start(delay_);

    const std::uint64_t run = ++run_;
    worker_ = std::thread([this, run, progress = progress_.get(), work = std::move(work)] {
        // Threads started from the interface thread inherit its dirty vector registers, which slow
        // plain SSE code (number parsing and printing) several times over.
        ClearUpperVectorRegisters();
        work(*progress);
        QMetaObject::invokeMethod(
            this, [this, run] { End(run); }, Qt::QueuedConnection);
    });
}

void ExchangeRunner::End(std::uint64_t run) {
    // A report from a run already ended (awaited when the application quit) is stale.
    if (run != run_ || !worker_.joinable()) return;
    worker_.join();
    show_timer_->stop();
    update_timer_->stop();
    if (dialog_) {
        UpdateDialog();
        // The window the dialog came up over is the one the user goes on with.
        const bool had_focus = dialog_->windowHandle() && QGuiApplication::focusWindow() == dialog_->windowHandle();
        dialog_->hide();
        if (had_focus) window_->activateWindow();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    if (holds_input_) QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    const bool done = !progress_->cancelled();
    progress_.reset();
    const std::function<void(bool)> ended = std::move(ended_);
    ended_ = nullptr;
    emit runningChanged(false);
    if (ended) ended(done);
    // A close asked for during the run cancelled it; the window closes now that it is over.
    if (close_requested_) QTimer::singleShot(0, window_, &QWidget::close);
    // Once the caller has put the result in place of the old data or dropped it, the memory freed
    // (much of it in the worker thread's own malloc arena) goes back to the system instead of
    // staying with the program.
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
}

void ExchangeRunner::Cancel() {
    if (!progress_ || progress_->cancelled()) return;
    progress_->Cancel();
    if (dialog_) {
        dialog_text_->setText(tr("正在取消…"));
        dialog_cancel_->setEnabled(false);
    }
}

void ExchangeRunner::ShowDialog() {
    if (!running() || dialog_) return;
    dialog_ = new QDialog(window_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_->setObjectName(QStringLiteral("ExchangeProgress"));
    dialog_->setWindowTitle(title_);
    if (holds_input_) {
        dialog_->setWindowModality(Qt::WindowModal);
    } else {
        // Beside the window the user goes on working in: it neither blocks the window nor takes
        // the keys being typed into it; a click on it gives it Escape.
        dialog_->setWindowModality(Qt::NonModal);
        dialog_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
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
    update_timer_->start();
    emit progressShown(dialog_);
}

void ExchangeRunner::UpdateDialog() {
    if (!dialog_ || !progress_) return;
    if (progress_->cancelled()) return;  // "正在取消…" stays
    dialog_text_->setText(tr("正在%1…  已处理 %2 行").arg(title_).arg(progress_->rows()));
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
        // The window does not go while work on its data runs: the run is cancelled and the window
        // closes once it has ended (a cancelled export leaving no file behind).
        close_requested_ = true;
        Cancel();
        event->ignore();
        return true;
    }
    if (!holds_input_ || !IsUserInput(event->type())) return QObject::eventFilter(watched, event);
    // An accepted ShortcutOverride keeps the window's shortcuts from firing; a drop is refused.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)
        event->ignore();
    else
        event->accept();
    return true;
}

}  // namespace vz
