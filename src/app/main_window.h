#pragma once
// The main window Form1: method buttons, title, the five entry containers and the eight result
// panels stacked in their places, the menu bar. Handlers read their inputs, call the pure
// computations and assign the texts.

#include <QMainWindow>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/interface_language.h"
#include "app/methods.h"
#include "entry/entered_data.h"
#include "entry/sample_list.h"

class QAction;
class QDropEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace vz {

class AboutBox;
class AnovaPanel;
class CorrelationPanel;
class EntryBoxFilter;
class EntryGrid;
class ExchangeProgress;
class ExchangeRunner;
class FourfoldGrid;
class FourfoldPanel;
class GradedGrid;
class PairedChiSquarePanel;
class PairedTPanel;
class RankSumRiditPanel;
class RecoveryWriter;
class ReportPane;
class ReportWorker;
struct LeftRecovery;
struct MethodReport;
struct ReportSource;
class ResultPanel;
class RxCGrid;
class RxCPanel;
class SimulatorPlotWindow;
class SimulatorWindow;
class ToolbarStrip;
class TwoSamplePanel;
class UserPrompts;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    int CurrentMethod() const { return current_method_; }
    // The method switch of the method buttons: discards every entered value and every result
    // (编辑 > 撤销 gives them back).
    void SwitchMethod(int method);

    // 编辑 > 撤销 (Ctrl+Z outside the entry boxes): the method and every entered text as they were
    // before the last action that discarded them (a method switch, an import, a paste); the data
    // it replaces are kept for 重做 (Ctrl+Y), which gives them back. The last 20 such actions are
    // kept.
    void Undo();
    void Redo();
    // Everything entered, taken in one piece (the lists' rows shared, not copied), and put back.
    EnteredData CaptureData() const;
    void RestoreData(EnteredData data);

    // The recovery file (recovery_file.h): offers the data a program left that ended without
    // closing its window ("恢复上次未保存的数据？"), then writes the entered data every `interval`
    // while they change, on a thread of its own. Ending normally removes the file. Called once by
    // the start routine; tests call it with a short interval and a scratch state folder.
    void StartCrashRecovery(std::chrono::milliseconds interval = std::chrono::seconds(3));
    // Whether the recovery file holds the data as they are now (no file while nothing is entered).
    bool IsRecoveryFileCurrent() const;

    // Takes the entry-box filter off every entry box and ends the program.
    void ExitProgram();
    // Shows the about box (one instance, created on first use).
    void ShowAboutBox();

    // The language of every window, applied at once (main_window_language.cpp): the fixed texts of
    // all open windows, the texts this window computes, the language menu's check marks. The
    // window starts in StartLanguage(); ChooseLanguage is the menu 语言 / Language: it applies the
    // language and remembers it.
    void ApplyLanguage(InterfaceLanguage language);
    void ChooseLanguage(InterfaceLanguage language);

    // Data group g (1, 2: the two-group grid; 3 to 5: the three groups of the analysis of
    // variance) to and from the clipboard, one row per line.
    void CopyGroup(int group);
    void PasteGroup(int group);
    // The groups of the current method to a workbook the user names, and back. A paste, an
    // export and an import run on a worker thread with a progress dialog for long work, and a
    // cancel changes nothing. The export writes the groups as they were when it was chosen and
    // returns at once: the user goes on working while it runs, and hears of its end in a notice.
    // While any of them runs, none of the three can start again (their items are disabled).
    void ExportToWorkbook();
    void ImportFromWorkbook();
    // What 导入 does once its dialog has returned a path, also for a workbook named on the command
    // line, dropped on the window or picked from 最近打开的文件: the same messages, and the lists
    // replaced only after the whole workbook has been read (on a worker thread; the call returns
    // when the import has finished or been cancelled). Asked for while an export runs, the import
    // follows once the export has ended.
    void ImportWorkbookFile(const QString& path);
    // 文件 > 最近打开的文件: the workbooks imported last, the latest first, remembered.
    QMenu* recentFilesMenu() const { return recent_menu_; }
    // How long a paste, export or import runs before its progress dialog appears (tests set 0 to
    // see it at once, or a long delay to be sure it stays away).
    void SetProgressDelay(std::chrono::milliseconds delay);
    ExchangeRunner* exchangeRunner() const { return exchange_runner_; }
    // Replaces the file dialogs and notices of this window and of its simulator window (tests
    // answer them without blocking).
    void SetUserPrompts(std::shared_ptr<UserPrompts> prompts);

    EntryGrid* twoGroupGrid() const { return two_group_grid_; }
    EntryGrid* threeGroupGrid() const { return three_group_grid_; }
    PairedSampleLists& twoGroupLists() { return two_group_lists_; }
    SampleList& anovaList(int group) { return anova_lists_[static_cast<std::size_t>(group)]; }
    // Picture4(method), the result panel of a method.
    ResultPanel* resultPanel(int method) const { return Panels()[static_cast<std::size_t>(method)]; }
    // Shows the simulator window, created on first use (one instance, modeless).
    void ShowSimulator();
    SimulatorWindow* simulator() const { return simulator_; }

    // The report pane beside the described area (menu 查看 > 结果报告, F9, the toolbar's report
    // button): shown, the window widens by the pane and the described area stays where it is.
    // Whether it is shown is remembered for the next start.
    void SetReportShown(bool shown);
    bool IsReportShown() const;
    ReportPane* reportPane() const { return report_pane_; }
    // The report's slow part is running or waiting to start after a pause in typing.
    bool IsReportComputing() const;
    // The simulator's histogram window (menu 查看 > 模拟数据直方图), beside the simulator window:
    // the last run's values, redrawn after each run while it is open.
    void ShowSimulatorPlot();
    SimulatorPlotWindow* simulatorPlot() const { return simulator_plot_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A .xls or .xlsx file dropped on the window (not on a box) is imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    // The menu 语言 / Language before 帮助, with 中文 and English (main_window_language.cpp).
    void BuildLanguageMenu();
    // The 编辑 menu with 撤销 and 重做 (main_window_undo.cpp).
    void BuildEditMenu();
    // The window's undo keys kept away from the summary boxes and the count grids' cells.
    void InstallOwnUndoKeys();
    // Before an action that discards entered data: the data as they are, for 撤销.
    void RecordUndoStep();
    void UpdateUndoActions();
    // Every list, box and result emptied and the method shown, as the method buttons do.
    void ShowEmptyMethod(int method);
    // The recovery file (main_window_recovery.cpp).
    void OfferRecovery(LeftRecovery& left);
    void SaveRecoveryIfChanged();
    void OnRecoveryWritten(std::uint64_t wish, bool ok);
    void BuildToolbar();
    void BuildGroupMenusAndExchange();
    // The grid and column that show data group g.
    EntryGrid* GroupGrid(int group) const;
    static int GroupColumn(int group);
    // The grid whose groups go to and come from a workbook under the current method.
    EntryGrid* ExchangeGrid() const;
    QString DialogFolder() const;
    // A paste or an import on the exchange runner, the report's slow part held meanwhile.
    bool RunReplacingWork(const QString& title, const std::function<void(ExchangeProgress&)>& work);
    // 导入, 导出 (menu and toolbar) and the paste items enabled for the method shown while no
    // exchange runs.
    void UpdateExchangeActions();
    // An import asked for while an export ran, once it has ended.
    void ImportWaitingWorkbook();
    void BuildMethodButtons();
    void BuildSimulatorButton();
    void BuildContainers();
    void BuildPanels();
    void CentreOnScreen();
    // Workbooks from drops and the recent-files menu, the remembered window place
    // (main_window_files.cpp).
    void BuildFileHandling();
    // The remembered place of the window while it is on a screen, else the centre of the screen.
    void PlaceOnScreen();
    void RememberWindowPlace() const;
    void ShowRecentWorkbooks();
    void NoteRecentWorkbook(const QString& path);
    void OpenRecentWorkbook(const QString& path);
    // The workbook a drag carries, when it may be dropped where it is.
    std::optional<QString> DroppedWorkbook(const QDropEvent& event) const;
    void InstallEntryFilter();
    void RemoveEntryFilter();
    // The eight panels in method order; the entry container a method shows.
    std::array<ResultPanel*, kMethodCount> Panels() const;
    QWidget* EntryContainer(int method) const;

    // A box of the two-group grid changed: recompute what the current method shows.
    void OnTwoGroupEntryChanged(int column);
    // The group's mean, SD and size into the summary boxes of the two-sample panel.
    void ComputeGroupStats(int group);

    // The count-data grids and panels (main_window_counts.cpp).
    void BuildCountGrids();
    void BuildCountPanels();
    // The method switch's part for the count grids: boxes and totals emptied.
    void ResetCountGrids();
    void RecomputeFourfold();
    void RecomputeRxC();
    void RecomputeRankSumRidit();

    // The report pane (main_window_report.cpp).
    void BuildReportPane();
    // A change of the data or of the method: the report follows on the next pass of the event
    // loop, once for all the changes one keystroke makes.
    void ScheduleReport();
    // The report's O(1) part shown at once; the slow part started after a short pause.
    void RefreshReport();
    void StartReportWork();
    void OnReportWorkFinished(const ReportSource& report);
    void UpdateSimulatorPlot();
    // The current method's report: what can be shown now and, with `with_values`, the job that
    // computes the rest from a copy of the values (main_window_method_reports.cpp).
    MethodReport CurrentReport(bool with_values) const;
    MethodReport TwoSampleReport(bool with_values) const;
    MethodReport PairedReport(bool with_values) const;
    MethodReport AnovaReport(bool with_values) const;
    MethodReport FourfoldReport() const;
    MethodReport PairedChiSquareReport() const;
    MethodReport RxCReport(bool with_values) const;
    MethodReport CorrelationReport(bool with_values) const;
    MethodReport RankSumReport() const;

    int current_method_ = kTwoSampleT;
    UndoHistory undo_history_;
    RecoveryWriter* recovery_ = nullptr;
    QTimer* autosave_timer_ = nullptr;
    std::optional<EnteredData> autosaved_;  // what the recovery file was last asked to hold (nullopt: no file)
    std::uint64_t autosave_asked_ = 0;      // the writer's number of that wish
    std::uint64_t autosave_done_ = 0;       // the last of its wishes carried out
    bool autosave_failed_ = false;          // the last write failed: the next tick writes again
    bool refreshing_entries_ = false;       // RefreshingEntries, shared by the scroll handlers of both grids

    PairedSampleLists two_group_lists_;      // List1, List2
    std::array<SampleList, 3> anova_lists_;  // List3, List4, List5

    QWidget* central_ = nullptr;
    std::array<QPushButton*, kMethodCount> method_buttons_{};  // Command1(0)..Command1(7)
    QLabel* title_ = nullptr;                                  // Label1
    EntryGrid* two_group_grid_ = nullptr;                      // Picture2
    EntryGrid* three_group_grid_ = nullptr;                    // Picture6
    FourfoldGrid* fourfold_grid_ = nullptr;                    // Picture8
    RxCGrid* rxc_grid_ = nullptr;                              // Picture7
    GradedGrid* graded_grid_ = nullptr;                        // Picture9
    TwoSamplePanel* two_sample_panel_ = nullptr;               // Picture4(0)
    PairedTPanel* paired_t_panel_ = nullptr;                   // Picture4(1)
    AnovaPanel* anova_panel_ = nullptr;                        // Picture4(2)
    FourfoldPanel* fourfold_panel_ = nullptr;                  // Picture4(3)
    PairedChiSquarePanel* paired_chi_square_panel_ = nullptr;  // Picture4(4)
    RxCPanel* rxc_panel_ = nullptr;                            // Picture4(5)
    CorrelationPanel* correlation_panel_ = nullptr;            // Picture4(6)
    RankSumRiditPanel* rank_sum_ridit_panel_ = nullptr;        // Picture4(7)
    ToolbarStrip* toolbar_ = nullptr;                          // Frame1
    AboutBox* about_box_ = nullptr;                            // Form3
    SimulatorWindow* simulator_ = nullptr;                     // Form4
    SimulatorPlotWindow* simulator_plot_ = nullptr;            // SimulatorPlot
    QMenu* file_menu_ = nullptr;
    QMenu* edit_menu_ = nullptr;
    QAction* undo_action_ = nullptr;  // 撤销
    QAction* redo_action_ = nullptr;  // 重做
    QMenu* help_menu_ = nullptr;
    QMenu* view_menu_ = nullptr;
    QMenu* language_menu_ = nullptr;         // 语言
    QAction* chinese_action_ = nullptr;      // 中文
    QAction* english_action_ = nullptr;      // English
    QAction* show_report_action_ = nullptr;  // ShowReport
    QToolButton* report_button_ = nullptr;   // the toolbar's button of the same action
    QWidget* body_ = nullptr;                // the described area with the report pane beside it
    ReportPane* report_pane_ = nullptr;
    ReportWorker* report_worker_ = nullptr;
    QTimer* report_refresh_timer_ = nullptr;  // 0 ms: once per pass of the event loop
    QTimer* report_work_timer_ = nullptr;     // the pause in typing before the slow part starts
    QAction* import_action_ = nullptr;
    QAction* export_action_ = nullptr;
    QAction* exit_action_ = nullptr;
    QMenu* recent_menu_ = nullptr;             // 最近打开的文件
    std::array<QMenu*, 5> group_menus_{};      // PM1..PM5, the popup menus of the five groups
    std::array<QAction*, 5> paste_actions_{};  // 粘贴第g组数据
    QLabel* last_path_ = nullptr;              // Label14, hidden: the path last chosen in an export or import dialog
    std::shared_ptr<UserPrompts> prompts_;
    ExchangeRunner* exchange_runner_ = nullptr;  // the paste, export or import on its worker thread
    QString waiting_import_;                     // a workbook to import once the running export has ended
    EntryBoxFilter* entry_filter_ = nullptr;
    bool filter_installed_ = false;
};

}  // namespace vz
