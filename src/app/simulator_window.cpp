/*
 * Builds the fixed-size simulator window in twips and checks the typed inputs into a plan, which
 * it hands to a SimulationRun. The window then mirrors the run: the output box is locked while
 * slices are appended, the achieved mean and SD appear once the run finishes, and the parsed
 * values feed the histogram. Stop, close and a new generation all go through the run's state. Copy
 * and save read the whole output even while it is still being handed over.
 */
#include "app/simulator_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/busy_bar.h"
#include "app/interface_language.h"
#include "app/library_texts.h"
#include "app/program_settings.h"
#include "app/simulation_run.h"
#include "app/twips.h"
#include "app/ui_text.h"
#include "app/user_prompts.h"
#include "simulator/normal_generator.h"
#include "simulator/simulated_data_text.h"
#include "simulator/simulation_plan.h"

namespace vz {

namespace {

// The client area and the busy bar's box are in twips; the window's pixel size follows from them.
constexpr int kClientWidthTwips = 6735;
constexpr int kClientHeightTwips = 4740;
constexpr int kBusyBoxWidthTwips = 3015;
constexpr int kBusyBoxHeightTwips = 315;

// The context of the window's fixed texts.
constexpr const char* kContext = "vz::SimulatorWindow";

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    PlaceTwips(label, left, top, width, 255);
    return label;
}

// A label with a fixed text of the window (QT_TR_NOOP at the call).
QLabel* NewLabel(QWidget* parent, const QString& name, const char* source, int left, int top, int width) {
    QLabel* label = NewLabel(parent, name, QString(), left, top, width);
    SetUiText(label, kContext, source);
    return label;
}

// Every frame is sunken; the caller chooses Box for the inputs and Panel for the result areas.
QFrame* NewFrame(QWidget* parent, const char* name, QFrame::Shape shape, int left, int top, int width, int height) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    PlaceTwips(frame, left, top, width, height);
    return frame;
}

// Every entry box has the same 1575 x 315 twips size; only its position differs.
QLineEdit* NewBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    PlaceTwips(box, left, top, 1575, 315);
    return box;
}

// All buttons sit on one row at top 3990 with height 375; the caller sets the left edge and the
// width.
QPushButton* NewButton(QWidget* parent, const char* name, const char* source, int left, int width) {
    auto* button = new QPushButton(parent);
    SetUiText(button, kContext, source);
    button->setObjectName(QLatin1String(name));
    PlaceTwips(button, left, 3990, width, 375);
    return button;
}

// Writes the file through a temporary file beside it, renamed into place, so a failed write leaves
// any earlier file as it was. Nothing on success, else the reason.
std::optional<QString> WriteFileInPlace(const QString& path, const std::string& content) {
    QSaveFile file(path);
    // Short-circuiting stops at the first failure, so commit runs only after the whole content was
    // written; an uncommitted QSaveFile discards its temporary file.
    const bool saved =
        file.open(QIODevice::WriteOnly) &&
        file.write(content.data(), static_cast<qint64>(content.size())) == static_cast<qint64>(content.size()) &&
        file.commit();
    if (saved) return std::nullopt;
    return file.errorString();
}

// The values of the output, one per line.
std::vector<double> OutputValues(const std::string& output) {
    std::vector<double> values;
    std::size_t from = 0;
    // Lines that don't start with a number are skipped, so "1.5\n\n2" gives {1.5, 2}. strtod
    // parses a leading number and ignores what follows it, such as a \r.
    while (from < output.size()) {
        std::size_t end = output.find('\n', from);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(from, end - from);
        char* stop = nullptr;
        const double v = std::strtod(line.c_str(), &stop);
        if (stop != line.c_str()) values.push_back(v);
        // After the last line, end + 1 passes the size and ends the loop, also when the output
        // ends with a break.
        from = end + 1;
    }
    return values;
}

void PaintBlue(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    w->setPalette(p);
}

}  // namespace

SimulatorWindow::SimulatorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), prompts_(NewDialogPrompts()) {
    setObjectName(QStringLiteral("Form4"));
    SetUiWindowTitle(this, this, QT_TR_NOOP("模拟正态数据生成工具"));
    // The size is fixed before CentreOnScreen, which uses width and height.
    setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    BuildInputs();
    BuildResults();
    CentreOnScreen();

    // The run is created after the widgets, because its signals drive the output box, the achieved
    // values and the buttons.
    run_ = new SimulationRun(this);
    connect(run_, &SimulationRun::outputStarted, this, &SimulatorWindow::OnOutputStarted);
    connect(run_, &SimulationRun::sliceReady, this, &SimulatorWindow::OnSliceReady);
    connect(run_, &SimulationRun::finished, this, &SimulatorWindow::OnRunFinished);
}

SimulatorWindow::~SimulatorWindow() = default;

void SimulatorWindow::SetUserPrompts(std::shared_ptr<UserPrompts> prompts) { prompts_ = std::move(prompts); }

bool SimulatorWindow::IsGenerating() const { return run_->active(); }

void SimulatorWindow::BuildInputs() {
    QFrame* frame1 = NewFrame(this, "Frame1", QFrame::Box, 120, 60, 3015, 2895);

    NewLabel(frame1, QStringLiteral("Label1(0)"), QT_TR_NOOP("均数"), 840, 360, 450);
    mean_box_ = NewBox(frame1, "Text1", 1320, 300);
    NewLabel(frame1, QStringLiteral("Label2(0)"), QT_TR_NOOP("标准差"), 660, 780, 630);
    sd_box_ = NewBox(frame1, "Text2", 1320, 720);
    NewLabel(frame1, QStringLiteral("Label2(1)"), QT_TR_NOOP("例数"), 840, 1200, 450);
    count_box_ = NewBox(frame1, "Text3", 1320, 1140);
    NewLabel(frame1, QStringLiteral("Label2(2)"), QT_TR_NOOP("小数点后位数"), 120, 1620, 1170);
    decimals_box_ = new QComboBox(frame1);
    decimals_box_->setObjectName(QStringLiteral("Combo1"));
    // Editable so that any count of decimals can be typed; NoInsert keeps typed values out of the
    // list of 0 to 6, and index 2 preselects 2 decimals.
    decimals_box_->setEditable(true);
    decimals_box_->setInsertPolicy(QComboBox::NoInsert);
    for (int d = 0; d <= 6; ++d) decimals_box_->addItem(QString::number(d));
    decimals_box_->setCurrentIndex(2);
    PlaceTwips(decimals_box_, 1320, 1560, 1575, 315);
    NewLabel(frame1, QStringLiteral("Label2(5)"), QT_TR_NOOP("最大值"), 660, 2040, 630);
    maximum_box_ = NewBox(frame1, "Text7", 1320, 1980);
    NewLabel(frame1, QStringLiteral("Label2(6)"), QT_TR_NOOP("最小值"), 660, 2460, 630);
    minimum_box_ = NewBox(frame1, "Text8", 1320, 2400);
}

void SimulatorWindow::BuildResults() {
    QFrame* picture1 = NewFrame(this, "Picture1", QFrame::Panel, 120, 3060, 3015, 870);
    achieved_mean_caption_ =
        NewLabel(picture1, QStringLiteral("Label2(3)"), QT_TR_NOOP("当前生成数据的均数："), 60, 120, 1800);
    achieved_sd_caption_ = NewLabel(picture1, QStringLiteral("Label2(4)"), QT_TR_NOOP("标准差："), 1140, 480, 720);
    achieved_sd_caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    achieved_mean_ = NewLabel(picture1, QStringLiteral("text4"), QString(), 1860, 120, 1095);
    achieved_sd_ = NewLabel(picture1, QStringLiteral("text5"), QString(), 1860, 480, 1095);
    PaintBlue(achieved_mean_);
    PaintBlue(achieved_sd_);
    // The achieved values stay hidden until a finished run asks to show them.
    ShowAchieved(false);

    QFrame* picture2 = NewFrame(this, "Picture2", QFrame::Panel, 120, 4020, kBusyBoxWidthTwips, kBusyBoxHeightTwips);
    busy_bar_ = new BusyBar(picture2, kBusyBoxWidthTwips, kBusyBoxHeightTwips);

    output_box_ = new QPlainTextEdit(this);
    output_box_->setObjectName(QStringLiteral("Text6"));
    output_box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    output_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(output_box_, 3240, 120, 3375, 3795);

    generate_button_ = NewButton(this, "Command3", QT_TR_NOOP("生成数据"), 3240, 1095);
    auto* stop_button = NewButton(this, "Command10", QT_TR_NOOP("停止"), 4380, 675);
    auto* copy_button = NewButton(this, "Command6", QT_TR_NOOP("复制"), 5100, 735);
    auto* save_button = NewButton(this, "Command4", QT_TR_NOOP("保存"), 5880, 735);
    connect(generate_button_, &QPushButton::clicked, this, &SimulatorWindow::GenerateSimulatedData);
    connect(stop_button, &QPushButton::clicked, this, &SimulatorWindow::StopGeneration);
    connect(copy_button, &QPushButton::clicked, this, &SimulatorWindow::CopySimulatedData);
    connect(save_button, &QPushButton::clicked, this, &SimulatorWindow::SaveSimulatedData);

    last_path_ = new QLabel(this);
    last_path_->setObjectName(QStringLiteral("Label14"));
    last_path_->hide();
}

void SimulatorWindow::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Centres on the primary screen's full geometry: a 600-pixel-wide window on a 1920-pixel
    // screen starting at x 0 goes to x = (1920 - 600) / 2 = 660.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void SimulatorWindow::ShowAchieved(bool visible) {
    for (QLabel* label : {achieved_mean_caption_, achieved_sd_caption_, achieved_mean_, achieved_sd_})
        label->setVisible(visible);
}

void SimulatorWindow::GenerateSimulatedData() {
    // A call while a run is active starts nothing, and the run in progress goes on.
    if (run_->active()) return;
    const SimulationInputs inputs{mean_box_->text().toStdString(),    sd_box_->text().toStdString(),
                                  count_box_->text().toStdString(),   decimals_box_->currentText().toStdString(),
                                  maximum_box_->text().toStdString(), minimum_box_->text().toStdString()};
    const PlanCheck check = CheckSimulationInputs(inputs);
    // An invalid input shows the check's translated title and message and starts nothing.
    if (!check.plan) {
        prompts_->Notice(this, TranslateLibraryText(check.title), TranslateLibraryText(check.message));
        return;
    }

    // Stage 1's preparations: the achieved values hidden and preset to the request, the output
    // emptied, the busy bar started.
    ShowAchieved(false);
    achieved_mean_->setText(mean_box_->text());
    achieved_sd_->setText(sd_box_->text());
    output_box_->clear();
    busy_bar_->Start();
    generate_button_->setEnabled(false);
    // The requested mean, SD and decimals are kept for HistogramOfLastRun. The old values are
    // dropped, so the histogram stays empty until this run finishes.
    requested_mean_ = check.plan->mean;
    requested_sd_ = check.plan->sd;
    requested_decimals_ = check.plan->decimals;
    last_values_.clear();
    run_->Start(*check.plan);
}

void SimulatorWindow::OnOutputStarted() {
    output_box_->setReadOnly(true);
    // The box is read-only and without undo while slices arrive, so typing cannot mix with the
    // appended output and large inserts are not kept as undo steps; ReleaseOutputBox reverses
    // both.
    output_box_->document()->setUndoRedoEnabled(false);
}

void SimulatorWindow::OnSliceReady(const QString& lines) {
    // A cursor of its own appends at the document's end without moving the box's caret or
    // selection.
    QTextCursor cursor(output_box_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(lines);
}

void SimulatorWindow::OnRunFinished(const SimulationResult& result) {
    // The values come from the result's output, not from the box, which the user may edit once it
    // is released.
    last_values_ = OutputValues(result.output);
    ReleaseOutputBox();
    // The caret goes back to the first line, since all slices were appended at the end.
    output_box_->moveCursor(QTextCursor::Start);
    achieved_mean_->setText(QString::fromStdString(result.mean_text));
    achieved_sd_->setText(QString::fromStdString(result.sd_text));
    ShowAchieved(result.show_achieved);
    busy_bar_->Stop();
    generate_button_->setEnabled(true);
    // A non-empty message from the run is shown only after the window is back in its idle state.
    if (!result.message.empty()) prompts_->Notice(this, NoticeTitle(), TranslateLibraryText(result.message));
    emit generationFinished();
}

void SimulatorWindow::ReleaseOutputBox() {
    output_box_->document()->setUndoRedoEnabled(true);
    output_box_->setReadOnly(false);
}

void SimulatorWindow::StopGeneration() {
    // The run is stopped first, so no slice reaches the box after it has been cleared.
    run_->Stop();
    last_values_.clear();
    ReleaseOutputBox();
    ShowAchieved(false);
    output_box_->clear();
    busy_bar_->Stop();
    generate_button_->setEnabled(true);
}

QString SimulatorWindow::CurrentOutput() const {
    const QString* pending = run_->pendingOutput();
    // While slices are still being appended, the box holds only part of the output, so the run's
    // whole pending output is used instead.
    return pending ? *pending : output_box_->toPlainText();
}

void SimulatorWindow::CopySimulatedData() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(WithCrLfBreaks(CurrentOutput().toStdString())));
}

void SimulatorWindow::SaveSimulatedData() {
    // The program's own folder is not writable once installed: the folder of the program's last
    // file dialog instead.
    const FileChoice choice =
        prompts_->SaveFile(this, tr("另存为"), RememberedDialogFolder(), {tr("文本文件(*.txt)")}, TypedName::kAsTyped);
    const QString& chosen = choice.path;
    // A cancelled dialog gives an empty path, and then nothing is written or remembered.
    if (chosen.isEmpty()) return;
    RememberDialogFolder(chosen);
    // The hidden Label14 keeps the chosen path, trimmed.
    last_path_->setText(chosen.trimmed());
    setCursor(Qt::WaitCursor);
    // The file written is the name that SimulatedDataFileName derives from the choice, and that
    // name is what the failure notice shows.
    const QString path = QString::fromStdString(SimulatedDataFileName(chosen.toStdString()));
    const std::optional<QString> failure = WriteFileInPlace(path, SimulatedDataFileText(CurrentOutput().toStdString()));
    unsetCursor();
    // A notice follows either way; on failure it shows the path with native separators and
    // QSaveFile's error text.
    prompts_->Notice(
        this, NoticeTitle(),
        !failure ? tr("文件保存成功！") : tr("文件保存失败：%1\n%2").arg(QDir::toNativeSeparators(path), *failure));
}

ReportPlot SimulatorWindow::HistogramOfLastRun() const {
    return BuildHistogramPlot(
        last_values_, requested_mean_, requested_sd_, requested_decimals_,
        CurrentLanguage() == InterfaceLanguage::kEnglish ? ReportLanguage::kEnglish : ReportLanguage::kChinese);
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
    // Closing during a run stops the run first, which joins its worker; the close itself is always
    // accepted.
    if (run_->active()) StopGeneration();
    event->accept();
}

}  // namespace vz
