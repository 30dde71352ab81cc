/*
 * Builds the histogram window around a chart view with copy and save buttons. ShowPlot replaces
 * the chart and keeps the plot; CopyChart and SaveChart then export that plot, and both do nothing
 * while its kind is kNone.
 */
#include "app/simulator_plot_window.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/report_chart.h"
#include "app/report_files.h"
#include "app/report_worker.h"
#include "app/ui_text.h"
#include "app/user_prompts.h"

namespace vz {

SimulatorPlotWindow::SimulatorPlotWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SimulatorPlot"));
    SetUiWindowTitle(this, this, QT_TR_NOOP("模拟数据直方图"));
    resize(kPlotPictureSize + QSize(24, 60));
    auto* layout = new QVBoxLayout(this);
    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("SimulatorChart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(chart_, 1);
    auto* buttons = new QHBoxLayout;
    copy_button_ = new QPushButton(this);
    SetUiText(copy_button_, this, QT_TR_NOOP("复制图片"));
    copy_button_->setObjectName(QStringLiteral("CopySimulatorChart"));
    save_button_ = new QPushButton(this);
    SetUiText(save_button_, this, QT_TR_NOOP("保存图片…"));
    save_button_->setObjectName(QStringLiteral("SaveSimulatorChart"));
    buttons->addWidget(copy_button_);
    buttons->addWidget(save_button_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(copy_button_, &QPushButton::clicked, this, &SimulatorPlotWindow::CopyChart);
    connect(save_button_, &QPushButton::clicked, this, &SimulatorPlotWindow::SaveChart);
    // Dialog prompts by default; SetUserPrompts can replace them later.
    prompts_ = NewDialogPrompts();
    // Starts with the empty plot, so the placeholder text shows and both buttons are disabled.
    ShowPlot({});
}

void SimulatorPlotWindow::ShowPlot(const ReportPlot& plot) {
    plot_ = plot;
    QChart* previous = chart_->chart();
    chart_->setChart(NewReportChart(plot, tr("尚未生成数据")).release());
    // setChart releases ownership of the previous chart instead of deleting it, so it is deleted
    // here once the view has let go of it.
    delete previous;
    copy_button_->setEnabled(plot.kind != ReportPlot::Kind::kNone);
    save_button_->setEnabled(plot.kind != ReportPlot::Kind::kNone);
}

void SimulatorPlotWindow::CopyChart() {
    if (plot_.kind == ReportPlot::Kind::kNone) return;
    CopyPlotToClipboard(plot_);
}

void SimulatorPlotWindow::SaveChart() {
    if (plot_.kind == ReportPlot::Kind::kNone) return;
    // The save path takes a report view, so the plot goes in with an empty document.
    SaveReportWithDialog(this, *prompts_, tr("保存直方图"), last_folder_, kPlotFileFormats, ReportView{{}, plot_});
}

}  // namespace vz
