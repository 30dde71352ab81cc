// The main window's report pane: the menu item, toolbar button and remembered state that show it,
// and the report of the current method. A change of the data shows the report's O(1) part on the
// next pass of the event loop (the summaries are running sums); the figures that need every value
// (ranks, exact tests, quartiles, the points of the plots) are computed by the report worker from
// a copy of the values taken once typing pauses, and read "计算中…" until they arrive. While the
// pane is hidden nothing at all is computed.

#include "app/main_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/anova_panel.h"
#include "app/entry_grid.h"
#include "app/fourfold_grid.h"
#include "app/graded_grid.h"
#include "app/program_settings.h"
#include "app/report_pane.h"
#include "app/report_worker.h"
#include "app/rxc_grid.h"
#include "app/simulator_plot_window.h"
#include "app/simulator_window.h"
#include "app/toolbar.h"
#include "app/twips.h"
#include "app/two_sample_panel.h"
#include "app/ui_text.h"

namespace vz {

namespace {

const QString kShownKey = QStringLiteral("report/shown");
// The pause in typing after which the values are copied and the slow part starts.
constexpr int kWorkDelayMs = 50;

// The toolbar's report icon, drawn to match the others (24 x 24): a page with a three-line table
// above a small bar chart.
QIcon ReportIcon() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 15, 21);
    p.setPen(QColor(0x1f, 0x3f, 0x70));
    for (const int y : {4, 6, 10}) p.drawLine(6, y, 17, y);
    p.setBrush(QColor(0x3b, 0x6f, 0xb6));
    p.drawRect(7, 16, 2, 4);
    p.drawRect(11, 13, 2, 7);
    p.drawRect(15, 17, 2, 3);
    return QIcon(pixmap);
}

}  // namespace

void MainWindow::BuildReportPane() {
    report_pane_ = new ReportPane(body_);
    report_pane_->setFixedHeight(central_->height());
    report_pane_->hide();
    report_pane_->SetUserPrompts(prompts_);
    body_->layout()->addWidget(report_pane_);

    view_menu_ = new QMenu(this);
    SetUiTitle(view_menu_, this, QT_TR_NOOP("查看(&V)"));
    view_menu_->setObjectName(QStringLiteral("查看"));
    menuBar()->insertMenu(help_menu_->menuAction(), view_menu_);
    show_report_action_ = view_menu_->addAction(QString());
    SetUiText(show_report_action_, this, QT_TR_NOOP("结果报告"));
    show_report_action_->setObjectName(QStringLiteral("ShowReport"));
    show_report_action_->setCheckable(true);
    show_report_action_->setShortcut(QKeySequence(Qt::Key_F9));
    show_report_action_->setShortcutContext(Qt::WindowShortcut);
    show_report_action_->setIcon(ReportIcon());
    addAction(show_report_action_);  // F9 works while the menu bar is closed
    connect(show_report_action_, &QAction::toggled, this, &MainWindow::SetReportShown);
    QAction* simulator_plot = view_menu_->addAction(QString());
    SetUiText(simulator_plot, this, QT_TR_NOOP("模拟数据直方图"));
    simulator_plot->setObjectName(QStringLiteral("ShowSimulatorPlot"));
    connect(simulator_plot, &QAction::triggered, this, &MainWindow::ShowSimulatorPlot);

    // The toolbar's button, in the free part of the strip to the right of the described items.
    report_button_ = new QToolButton(toolbar_);
    report_button_->setObjectName(QStringLiteral("ShowReportButton"));
    report_button_->setDefaultAction(show_report_action_);
    report_button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    report_button_->setAutoRaise(true);
    // On the action, whose tip the button takes over whenever the action changes (its text, its check).
    SetUiToolTip(show_report_action_, this, QT_TR_NOOP("显示或隐藏结果报告（F9）"));
    PlaceTwips(report_button_, 7680, 180, 1560, 555);

    report_worker_ = new ReportWorker(this);
    connect(report_worker_, &ReportWorker::finished, this,
            [this](const std::shared_ptr<const ReportSource>& report) { OnReportWorkFinished(*report); });
    report_refresh_timer_ = new QTimer(this);
    report_refresh_timer_->setSingleShot(true);
    report_refresh_timer_->setInterval(0);
    connect(report_refresh_timer_, &QTimer::timeout, this, &MainWindow::RefreshReport);
    report_work_timer_ = new QTimer(this);
    report_work_timer_->setSingleShot(true);
    report_work_timer_->setInterval(kWorkDelayMs);
    connect(report_work_timer_, &QTimer::timeout, this, &MainWindow::StartReportWork);

    // Every change that can change the report. The summary boxes of the two-sample test are
    // filled from the grid or typed; both reach the report through their change.
    for (int k = 0; k < 6; ++k)
        connect(two_sample_panel_->summaryBox(k), &QLineEdit::textChanged, this, &MainWindow::ScheduleReport);
    connect(two_group_grid_, &EntryGrid::entryChanged, this, &MainWindow::ScheduleReport);
    connect(three_group_grid_, &EntryGrid::entryChanged, this, &MainWindow::ScheduleReport);
    for (int k = 0; k < 9; ++k)
        connect(anova_panel_->summaryBox(k), &QLineEdit::textChanged, this, &MainWindow::ScheduleReport);
    // The q and LSD-t buttons rewrite the comparison lines, whose verdicts the report checks.
    for (QPushButton* button : anova_panel_->findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, &MainWindow::ScheduleReport);
    for (CountGrid* grid : {static_cast<CountGrid*>(fourfold_grid_), static_cast<CountGrid*>(rxc_grid_),
                            static_cast<CountGrid*>(graded_grid_)})
        connect(grid, &CountGrid::cellChanged, this, &MainWindow::ScheduleReport);

    SetReportShown(ProgramSettings().value(kShownKey, false).toBool());
}

bool MainWindow::IsReportShown() const { return report_pane_ && !report_pane_->isHidden(); }

bool MainWindow::IsReportComputing() const {
    return report_refresh_timer_->isActive() || report_work_timer_->isActive() || report_worker_->busy();
}

void MainWindow::SetReportShown(bool shown) {
    {
        const QSignalBlocker blocker(show_report_action_);
        show_report_action_->setChecked(shown);
    }
    if (shown == IsReportShown()) {
        if (shown) ScheduleReport();
        return;
    }
    report_pane_->setVisible(shown);
    ProgramSettings().setValue(kShownKey, shown);
    // The window grows or shrinks by the pane at once; the described area keeps its place.
    body_->layout()->activate();
    layout()->activate();
    if (shown) {
        ScheduleReport();
    } else {
        report_refresh_timer_->stop();
        report_work_timer_->stop();
        report_worker_->Cancel();
    }
}

void MainWindow::ScheduleReport() {
    if (!IsReportShown()) return;
    report_refresh_timer_->start();
}

void MainWindow::RefreshReport() {
    if (!IsReportShown()) return;
    // Whatever the worker is computing belongs to data that have just changed.
    report_worker_->Cancel();
    MethodReport request = CurrentReport(false);
    report_pane_->ShowReport(std::move(request.source));
    if (request.needs_work)
        report_work_timer_->start();
    else
        report_work_timer_->stop();
}

void MainWindow::StartReportWork() {
    if (!IsReportShown()) return;
    MethodReport request = CurrentReport(true);
    if (request.job) report_worker_->Start(std::move(request.job));
}

void MainWindow::OnReportWorkFinished(const ReportSource& report) {
    if (IsReportShown()) report_pane_->ShowReport(report);
}

void MainWindow::ShowSimulatorPlot() {
    if (!simulator_plot_) {
        simulator_plot_ = new SimulatorPlotWindow(this);
        simulator_plot_->SetUserPrompts(prompts_);
    }
    // Beside the simulator window when it is open, so that both can be seen.
    if (simulator_ && simulator_->isVisible())
        simulator_plot_->move(simulator_->frameGeometry().topRight() + QPoint(8, 0));
    simulator_plot_->show();
    simulator_plot_->raise();
    UpdateSimulatorPlot();
}

void MainWindow::UpdateSimulatorPlot() {
    // Nothing is drawn while the window is closed.
    if (!simulator_plot_ || !simulator_plot_->isVisible()) return;
    simulator_plot_->ShowPlot(simulator_ ? simulator_->HistogramOfLastRun() : ReportPlot{});
}

}  // namespace vz
