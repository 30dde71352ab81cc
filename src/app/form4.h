#pragma once
// Form4, the simulator window: the parameters of a simulated normal sample, the generate and
// stop buttons with the busy bar, the output box, copy and save.
//
// A run goes on a worker thread, so the window stays responsive; the generator asks a stop flag
// at every step, and "停止" sets it, waits for the worker (a few steps at most) and shows the
// stop path at once. A result that arrives from a run that was stopped is dropped.

#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace vz {

struct SimulationResult;

// The modal parts of the window, so that tests can answer them without a person.
class Form4Dialogs {
public:
    virtual ~Form4Dialogs() = default;
    // The save dialog; the chosen path, or an empty text when cancelled.
    virtual QString GetSaveFileName(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) = 0;
    // A message box with one OK button.
    virtual void ShowMessage(QWidget* owner, const QString& title, const QString& text) = 0;
};

// The platform's save dialog and message boxes.
class QtForm4Dialogs : public Form4Dialogs {
public:
    QString GetSaveFileName(QWidget* owner, const QString& title, const QString& folder,
                            const QString& filter) override;
    void ShowMessage(QWidget* owner, const QString& title, const QString& text) override;
};

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr, std::unique_ptr<Form4Dialogs> dialogs = nullptr);
    ~Form4() override;

    bool IsGenerating() const { return generating_; }

    // "生成数据": checks the inputs, then runs the generator's stages off the window's thread.
    void GenerateSimulatedData();
    // "停止": ends a run in whatever stage it is; the output is emptied and the achieved values hidden.
    void StopGeneration();
    // "复制": the output box's text to the clipboard (an empty output copies an empty text).
    // While a long output is still being put into the box, the whole output is taken.
    void CopySimulatedData();
    // "保存": the output box's text to a chosen ".txt" file.
    void SaveSimulatedData();

signals:
    // A run ended and its result is shown (not for a stopped run).
    void generationFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildInputs();
    void BuildResults();
    void CentreOnScreen();
    void FinishRun(unsigned run, std::shared_ptr<const SimulationResult> result, const QString& shown);
    void FillOutputSlice();
    void CompleteRun();
    QString CurrentOutput() const;
    void ShowAchieved(bool visible);
    void StartBusyBar();
    void StopBusyBar();
    void TickBusyBar();
    void EndWorker();

    std::unique_ptr<Form4Dialogs> dialogs_;

    QLineEdit* text1_ = nullptr;  // mean
    QLineEdit* text2_ = nullptr;  // SD
    QLineEdit* text3_ = nullptr;  // count
    QComboBox* combo1_ = nullptr; // decimals
    QLineEdit* text7_ = nullptr;  // maximum
    QLineEdit* text8_ = nullptr;  // minimum
    QLabel* label2_3_ = nullptr;  // "当前生成数据的均数："
    QLabel* label2_4_ = nullptr;  // "标准差："
    QLabel* text4_ = nullptr;     // achieved mean
    QLabel* text5_ = nullptr;     // achieved SD
    QFrame* picture2_ = nullptr;
    QLabel* label3_ = nullptr;    // busy bar
    QPlainTextEdit* text6_ = nullptr;
    QPushButton* command3_ = nullptr;
    QLabel* label14_ = nullptr;   // the last chosen save path
    QTimer* timer1_ = nullptr;
    QTimer* fill_timer_ = nullptr;

    // A long output goes into the box a slice at a time, so that the window stays responsive.
    std::shared_ptr<const SimulationResult> finishing_;
    QString pending_output_;
    qsizetype filled_ = 0;

    int busy_width_twips_ = 1;
    bool generating_ = false;
    unsigned run_ = 0;  // the run whose result is awaited; a stop moves it on
    std::atomic<bool> stop_flag_{false};
    std::thread worker_;
};

}  // namespace vz
