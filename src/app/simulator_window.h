#pragma once
// The simulator window Form4: the parameters of a simulated normal sample, the generate and stop
// buttons with the busy bar, the output box, copy and save. The run itself (worker thread, stop
// flag, the output handed over in slices) is a SimulationRun; the window holds the widgets and
// assigns what the run hands back.

#include <QWidget>
#include <memory>
#include <vector>

#include "report/report_plot.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vz {

class BusyBar;
class SimulationRun;
class UserPrompts;
struct SimulationResult;

class SimulatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit SimulatorWindow(QWidget* parent = nullptr);
    ~SimulatorWindow() override;

    bool IsGenerating() const;
    // Replaces the save dialog and the notices (tests answer them without blocking).
    void SetUserPrompts(std::shared_ptr<UserPrompts> prompts);

    // "生成数据": checks the inputs, then starts a run off the window's thread.
    void GenerateSimulatedData();
    // "停止": ends a run in whatever stage it is; the output is emptied and the achieved values hidden.
    void StopGeneration();
    // "复制": the output box's text to the clipboard (an empty output copies an empty text).
    // While a long output is still being put into the box, the whole output is taken.
    void CopySimulatedData();
    // "保存": the output box's text to a chosen ".txt" file.
    void SaveSimulatedData();

    // The histogram of the last finished run's values under the normal curve of its requested mean
    // and SD (kNone before a run, or after a stop).
    ReportPlot HistogramOfLastRun() const;

signals:
    // A run ended and its result is shown (not for a stopped run).
    void generationFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildInputs();
    void BuildResults();
    void CentreOnScreen();
    void OnOutputStarted();
    void OnSliceReady(const QString& lines);
    void OnRunFinished(const SimulationResult& result);
    // The output box editable again, with undo, after its output went in (or a stop).
    void ReleaseOutputBox();
    QString CurrentOutput() const;
    void ShowAchieved(bool visible);

    std::shared_ptr<UserPrompts> prompts_;
    SimulationRun* run_ = nullptr;

    QLineEdit* mean_box_ = nullptr;            // Text1
    QLineEdit* sd_box_ = nullptr;              // Text2
    QLineEdit* count_box_ = nullptr;           // Text3
    QComboBox* decimals_box_ = nullptr;        // Combo1
    QLineEdit* maximum_box_ = nullptr;         // Text7
    QLineEdit* minimum_box_ = nullptr;         // Text8
    QLabel* achieved_mean_caption_ = nullptr;  // Label2(3), "当前生成数据的均数："
    QLabel* achieved_sd_caption_ = nullptr;    // Label2(4), "标准差："
    QLabel* achieved_mean_ = nullptr;          // text4
    QLabel* achieved_sd_ = nullptr;            // text5
    BusyBar* busy_bar_ = nullptr;              // Label3 in Picture2, with Timer1
    QPlainTextEdit* output_box_ = nullptr;     // Text6
    QPushButton* generate_button_ = nullptr;   // Command3
    QLabel* last_path_ = nullptr;              // Label14, hidden: the last chosen save path

    // The request of the run in progress and the values of the last finished one, for its histogram.
    double requested_mean_ = 0;
    double requested_sd_ = 0;
    int requested_decimals_ = 0;
    std::vector<double> last_values_;
};

}  // namespace vz
