#include "app/simulator_plot_window.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/report_chart.h"
#include "app/ui_text.h"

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
    buttons->addWidget(copy_button_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(copy_button_, &QPushButton::clicked, this, &SimulatorPlotWindow::CopyChart);
    ShowPlot({});
}

void SimulatorPlotWindow::ShowPlot(const ReportPlot& plot) {
    plot_ = plot;
    QChart* previous = chart_->chart();
    chart_->setChart(NewReportChart(plot, tr("尚未生成数据")).release());
    delete previous;
    copy_button_->setEnabled(plot.kind != ReportPlot::Kind::kNone);
}

void SimulatorPlotWindow::CopyChart() {
    if (plot_.kind == ReportPlot::Kind::kNone) return;
    CopyPlotToClipboard(plot_);
}

}  // namespace vz
