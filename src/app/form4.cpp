/*
 * Runs a separate window that generates simulated normally distributed data from typed settings. A
 * click checks the inputs, and a worker thread then runs the simulation with a fresh seed, polling
 * a stop flag. The worker posts its result back to the window thread, where the text goes into the
 * output box in slices of kLinesPerSlice lines, one slice per turn of a zero-interval timer, so
 * the window keeps painting. When all lines are in, the achieved mean and standard deviation
 * appear. A run number, the generating_ flag and finishing_ tell a live run from a stopped one.
 * Copy and save take the full output, even while it is still being filled. Message and file
 * dialogs go through an injectable Form4Dialogs.
 */
#include "app/form4.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <random>

#include "app/twips.h"
#include "simulator/normal_generator.h"
#include "simulator/simulated_data_text.h"
#include "simulator/simulation_plan.h"

namespace vz {

namespace {

constexpr int kClientWidthTwips = 6735;
constexpr int kClientHeightTwips = 4740;
// Used both for the busy box's width and as the limit given to NextBusyBarWidth.
constexpr int kBusyBoxWidthTwips = 3015;
constexpr int kBusyTickMs = 100;
// Bounds the text inserted per timer turn, so the event loop runs between slices.
constexpr int kLinesPerSlice = 5000;

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    PlaceTwips(label, left, top, width, 255);
    return label;
}

QFrame* NewFrame(QWidget* parent, const char* name, QFrame::Shape shape, int left, int top, int width, int height) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    PlaceTwips(frame, left, top, width, height);
    return frame;
}

QLineEdit* NewBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    PlaceTwips(box, left, top, 1575, 315);
    return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, int left, int width) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // All buttons share one row: the same top and height, with only the left edge and width
    // varying.
    PlaceTwips(button, left, 3990, width, 375);
    return button;
}

void PaintBlue(QWidget* w, QPalette::ColorRole role) {
    QPalette p = w->palette();
    p.setColor(role, Qt::blue);
    w->setPalette(p);
}

std::uint64_t FreshSeed() {
    std::random_device device;
    const auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // `<<` binds tighter than `^`, so the first 32-bit draw fills the high half and the second the
    // low half. The clock count is then XORed over the whole 64 bits.
    return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ clock;
}

}  // namespace

QString QtForm4Dialogs::GetSaveFileName(QWidget* owner, const QString& title, const QString& folder,
                                        const QString& filter) {
    return QFileDialog::getSaveFileName(owner, title, folder, filter);
}

void QtForm4Dialogs::ShowMessage(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::information(owner, title, text, QMessageBox::Ok);
}

Form4::Form4(QWidget* parent, std::unique_ptr<Form4Dialogs> dialogs)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtForm4Dialogs>()) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("模拟正态数据生成工具"));
    setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    BuildInputs();
    BuildResults();
    CentreOnScreen();
}

Form4::~Form4() {
    // The flag lets the simulation return early, so the join does not wait out a long run. A
    // result the worker already posted is dropped with the window, because the queued call is
    // bound to it.
    stop_flag_ = true;
    EndWorker();
}

void Form4::BuildInputs() {
    QFrame* frame1 = NewFrame(this, "Frame1", QFrame::Box, 120, 60, 3015, 2895);

    NewLabel(frame1, QStringLiteral("Label1(0)"), QStringLiteral("均数"), 840, 360, 450);
    text1_ = NewBox(frame1, "Text1", 1320, 300);
    NewLabel(frame1, QStringLiteral("Label2(0)"), QStringLiteral("标准差"), 660, 780, 630);
    text2_ = NewBox(frame1, "Text2", 1320, 720);
    NewLabel(frame1, QStringLiteral("Label2(1)"), QStringLiteral("例数"), 840, 1200, 450);
    text3_ = NewBox(frame1, "Text3", 1320, 1140);
    NewLabel(frame1, QStringLiteral("Label2(2)"), QStringLiteral("小数点后位数"), 120, 1620, 1170);
    combo1_ = new QComboBox(frame1);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    // Typed text stays in currentText but is never added to the list. The list holds 0 to 6, and
    // index 2 is preselected.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    for (int d = 0; d <= 6; ++d) combo1_->addItem(QString::number(d));
    combo1_->setCurrentIndex(2);
    PlaceTwips(combo1_, 1320, 1560, 1575, 315);
    NewLabel(frame1, QStringLiteral("Label2(5)"), QStringLiteral("最大值"), 660, 2040, 630);
    text7_ = NewBox(frame1, "Text7", 1320, 1980);
    NewLabel(frame1, QStringLiteral("Label2(6)"), QStringLiteral("最小值"), 660, 2460, 630);
    text8_ = NewBox(frame1, "Text8", 1320, 2400);
}

void Form4::BuildResults() {
    QFrame* picture1 = NewFrame(this, "Picture1", QFrame::Panel, 120, 3060, 3015, 870);
    label2_3_ = NewLabel(picture1, QStringLiteral("Label2(3)"), QStringLiteral("当前生成数据的均数："), 60, 120, 1800);
    label2_4_ = NewLabel(picture1, QStringLiteral("Label2(4)"), QStringLiteral("标准差："), 1140, 480, 720);
    label2_4_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text4_ = NewLabel(picture1, QStringLiteral("text4"), QString(), 1860, 120, 1095);
    text5_ = NewLabel(picture1, QStringLiteral("text5"), QString(), 1860, 480, 1095);
    PaintBlue(text4_, QPalette::WindowText);
    PaintBlue(text5_, QPalette::WindowText);
    // The achieved values stay hidden until a run completes with show_achieved set.
    ShowAchieved(false);

    picture2_ = NewFrame(this, "Picture2", QFrame::Panel, 120, 4020, kBusyBoxWidthTwips, 315);
    label3_ = new QLabel(picture2_);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setAutoFillBackground(true);
    PaintBlue(label3_, QPalette::Window);
    label3_->hide();

    text6_ = new QPlainTextEdit(this);
    text6_->setObjectName(QStringLiteral("Text6"));
    // One value per line, so long lines scroll instead of wrapping.
    text6_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text6_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(text6_, 3240, 120, 3375, 3795);

    command3_ = NewButton(this, "Command3", QStringLiteral("生成数据"), 3240, 1095);
    auto* command10 = NewButton(this, "Command10", QStringLiteral("停止"), 4380, 675);
    auto* command6 = NewButton(this, "Command6", QStringLiteral("复制"), 5100, 735);
    auto* command4 = NewButton(this, "Command4", QStringLiteral("保存"), 5880, 735);
    connect(command3_, &QPushButton::clicked, this, &Form4::GenerateSimulatedData);
    connect(command10, &QPushButton::clicked, this, &Form4::StopGeneration);
    connect(command6, &QPushButton::clicked, this, &Form4::CopySimulatedData);
    connect(command4, &QPushButton::clicked, this, &Form4::SaveSimulatedData);

    label14_ = new QLabel(this);
    label14_->setObjectName(QStringLiteral("Label14"));
    // Hidden; it only records the last file name chosen for saving.
    label14_->hide();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kBusyTickMs);
    connect(timer1_, &QTimer::timeout, this, &Form4::TickBusyBar);

    fill_timer_ = new QTimer(this);
    // A zero interval fires on each pass of the event loop, giving one output slice per pass.
    fill_timer_->setInterval(0);
    connect(fill_timer_, &QTimer::timeout, this, &Form4::FillOutputSlice);
}

void Form4::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // The size is fixed in the constructor, so width() and height() are already final. A
    // 1920-pixel screen and a 600-pixel window give x = 660.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void Form4::ShowAchieved(bool visible) {
    for (QLabel* label : {label2_3_, label2_4_, text4_, text5_}) label->setVisible(visible);
}

void Form4::StartBusyBar() {
    busy_width_twips_ = 1;
    PlaceTwips(label3_, 0, 0, busy_width_twips_, 315);
    label3_->show();
    timer1_->start();
}

void Form4::StopBusyBar() {
    timer1_->stop();
    label3_->hide();
}

void Form4::TickBusyBar() {
    // The next width is computed from the current width and the box's width. Only the busy bar
    // moves; the work itself is on the worker.
    busy_width_twips_ = NextBusyBarWidth(busy_width_twips_, kBusyBoxWidthTwips);
    PlaceTwips(label3_, 0, 0, busy_width_twips_, 315);
}

void Form4::EndWorker() {
    if (worker_.joinable()) worker_.join();
}

void Form4::GenerateSimulatedData() {
    // Extra clicks during a run are ignored, and the button is also disabled until the run ends.
    if (generating_) return;
    const SimulationInputs inputs{text1_->text().toStdString(),  text2_->text().toStdString(),
                                  text3_->text().toStdString(),  combo1_->currentText().toStdString(),
                                  text7_->text().toStdString(),  text8_->text().toStdString()};
    const PlanCheck check = CheckSimulationInputs(inputs);
    // Invalid inputs only raise the check's message. The previous output and achieved values stay
    // as they were.
    if (!check.plan) {
        dialogs_->ShowMessage(this, QString::fromStdString(check.title), QString::fromStdString(check.message));
        return;
    }

    // Stage 1's preparations: the achieved values hidden and preset to the request, the output
    // emptied, the busy bar started.
    ShowAchieved(false);
    // Preset to the requested mean and standard deviation, but kept hidden until CompleteRun
    // writes the real ones.
    text4_->setText(text1_->text());
    text5_->setText(text2_->text());
    text6_->clear();
    StartBusyBar();
    command3_->setEnabled(false);
    generating_ = true;

    // Assigning to a std::thread that is still joinable terminates the program, so any earlier
    // worker is joined first.
    EndWorker();
    stop_flag_ = false;
    // The worker carries this number. StopGeneration and later runs advance run_, so FinishRun can
    // recognise a result from an older run.
    const unsigned run = ++run_;
    // The plan is copied into the worker and the seed is drawn here on the window thread, so the
    // worker touches no window state except the atomic stop flag.
    worker_ = std::thread([this, run, plan = *check.plan, seed = FreshSeed()] {
        // Shared so that the copyable queued functor can carry the result and FinishRun can keep
        // it in finishing_.
        auto result = std::make_shared<SimulationResult>(
            RunSimulation(plan, seed, [this] { return stop_flag_.load(std::memory_order_relaxed); }));
        // The box's form of the output (one value per line) is made here, off the window's thread.
        QString shown = QString::fromStdString(result->output).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Queued with this window as context, so FinishRun runs on the window's thread.
        QMetaObject::invokeMethod(
            this, [this, run, result, shown = std::move(shown)] { FinishRun(run, result, shown); }, Qt::QueuedConnection);
    });
}

void Form4::FinishRun(unsigned run, std::shared_ptr<const SimulationResult> result, const QString& shown) {
    // This also covers a worker that returned after a stop: run_ has already moved on, or
    // generating_ is false.
    if (run != run_ || !generating_) return;  // a stopped run
    // The worker's last act was posting this call, so the join returns promptly.
    EndWorker();
    finishing_ = std::move(result);
    pending_output_ = shown;
    filled_ = 0;
    // Read-only with undo off while filling: the user cannot edit between slices, and the inserts
    // do not pile up undo steps.
    text6_->setReadOnly(true);
    text6_->document()->setUndoRedoEnabled(false);
    // The first slice runs at once. If it held the whole output, CompleteRun has already moved
    // finishing_ out, so the timer is not started.
    FillOutputSlice();
    if (finishing_) fill_timer_->start();
}

void Form4::FillOutputSlice() {
    // The next lines, each with its line break (the last line of the output has none).
    qsizetype end = filled_;
    for (int line = 0; line < kLinesPerSlice; ++line) {
        const qsizetype line_break = pending_output_.indexOf(u'\n', end);
        if (line_break < 0) {
            end = pending_output_.size();
            break;
        }
        end = line_break + 1;
    }
    QTextCursor cursor(text6_->document());
    cursor.movePosition(QTextCursor::End);
    // Appended at the end of the document regardless of where the user's cursor is.
    cursor.insertText(pending_output_.mid(filled_, end - filled_));
    filled_ = end;
    // Every character inserted: the run is finished.
    if (filled_ >= pending_output_.size()) CompleteRun();
}

void Form4::CompleteRun() {
    fill_timer_->stop();
    // Taken out of finishing_ so CurrentOutput reads the box from now on.
    const std::shared_ptr<const SimulationResult> result = std::move(finishing_);
    pending_output_.clear();
    text6_->document()->setUndoRedoEnabled(true);
    text6_->setReadOnly(false);
    // The view returns to the first values instead of staying at the last slice.
    text6_->moveCursor(QTextCursor::Start);
    text4_->setText(QString::fromStdString(result->mean_text));
    text5_->setText(QString::fromStdString(result->sd_text));
    ShowAchieved(result->show_achieved);
    StopBusyBar();
    command3_->setEnabled(true);
    generating_ = false;
    // An empty message from the simulation means there is nothing to tell.
    if (!result->message.empty())
        dialogs_->ShowMessage(this, QStringLiteral("提示"), QString::fromStdString(result->message));
    emit generationFinished();
}

void Form4::StopGeneration() {
    // The flag stops the simulation, and the join waits for the worker. Bumping run_ then makes
    // FinishRun ignore anything that worker posted.
    stop_flag_ = true;
    EndWorker();
    ++run_;
    generating_ = false;
    fill_timer_->stop();
    finishing_.reset();
    pending_output_.clear();
    text6_->document()->setUndoRedoEnabled(true);
    text6_->setReadOnly(false);
    ShowAchieved(false);
    // Called with no run going, this still empties the output and hides the achieved values. The
    // generationFinished signal is never emitted on this path.
    text6_->clear();
    StopBusyBar();
    command3_->setEnabled(true);
}

// While filling, the box holds only part of the output, so the full pending text is used.
// Otherwise the box's own text is used, including any user edits.
QString Form4::CurrentOutput() const { return finishing_ ? pending_output_ : text6_->toPlainText(); }

void Form4::CopySimulatedData() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The output is rewritten through WithCrLfBreaks before being placed on the clipboard.
    clipboard->clear();
    clipboard->setText(QString::fromStdString(WithCrLfBreaks(CurrentOutput().toStdString())));
}

void Form4::SaveSimulatedData() {
    const QString chosen = dialogs_->GetSaveFileName(this, QStringLiteral("另存为"), QCoreApplication::applicationDirPath(),
                                                     QStringLiteral("文本文件(*.txt)"));
    // An empty name means the dialog was cancelled, so nothing is written.
    if (chosen.isEmpty()) return;
    label14_->setText(chosen.trimmed());
    setCursor(Qt::WaitCursor);

    // Written to a temporary file beside the target and renamed into place, so a failed write
    // leaves any earlier file as it was. The values are ASCII; the text is written as UTF-8.
    const QString path = QString::fromStdString(SimulatedDataFileName(chosen.toStdString()));
    const std::string content = SimulatedDataFileText(CurrentOutput().toStdString());
    QSaveFile file(path);
    // Short-circuits: the content must open, be written in full, and commit. Without a commit,
    // QSaveFile discards its temporary file.
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(content.data(), static_cast<qint64>(content.size())) ==
                           static_cast<qint64>(content.size()) &&
                       file.commit();
    // Read whatever the outcome, but shown only when saving failed.
    const QString reason = file.errorString();
    unsetCursor();
    if (saved) {
        dialogs_->ShowMessage(this, QStringLiteral("提示"), QStringLiteral("文件保存成功！"));
    } else {
        dialogs_->ShowMessage(this, QStringLiteral("提示"),
                              QStringLiteral("文件保存失败：%1\n%2").arg(QDir::toNativeSeparators(path), reason));
    }
}

void Form4::closeEvent(QCloseEvent* event) {
    // A running generation is stopped before the window closes, so no worker outlives it.
    if (generating_) StopGeneration();
    event->accept();
}

}  // namespace vz
