#pragma once
// The simulator's histogram SimulatorPlot: a small window of its own beside the simulator window
// Form4 (whose described layout stays as it is), opened from the main window's menu 查看 >
// 模拟数据直方图. It shows the last run's values in bins under the normal curve of the requested
// mean and SD, copies the picture at 300 dpi and saves it as PNG (300 dpi) or SVG, as the report
// pane saves its plot.

#include <QWidget>
#include <memory>

#include "report/report_plot.h"

class QChartView;
class QPushButton;

namespace vz {

class UserPrompts;

class SimulatorPlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit SimulatorPlotWindow(QWidget* parent);

    void SetUserPrompts(std::shared_ptr<UserPrompts> prompts) { prompts_ = std::move(prompts); }

    // Draws the histogram (kNone: "尚未生成数据").
    void ShowPlot(const ReportPlot& plot);
    const ReportPlot& plot() const { return plot_; }
    // "复制图片": the histogram as a PNG picture at 300 dpi.
    void CopyChart();
    // "保存图片…": the histogram as PNG (300 dpi) or SVG, through the save dialog.
    void SaveChart();

private:
    ReportPlot plot_;
    std::shared_ptr<UserPrompts> prompts_;
    QString last_folder_;
    QChartView* chart_ = nullptr;         // SimulatorChart
    QPushButton* copy_button_ = nullptr;  // CopySimulatorChart
    QPushButton* save_button_ = nullptr;  // SaveSimulatorChart
};

}  // namespace vz
