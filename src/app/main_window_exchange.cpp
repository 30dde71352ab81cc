// The main window's data exchange: the popup menus of the five data groups with their clipboard
// copy and paste, and the export and import of workbooks. The texts come from the exchange
// library; these handlers only move them between the lists, the clipboard and the dialogs. A
// paste, an export and an import run on a worker thread (ExchangeRunner): the new rows of a paste
// or an import are read there, with the window's input held back, and replace the window's lists
// only once the work has ended without a cancel. An export writes the rows as they were when it
// was chosen, taken in one piece (shared, not copied), while the user goes on working.

#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <thread>
#include <utility>

#include "app/entry_grid.h"
#include "app/exchange_runner.h"
#include "app/library_texts.h"
#include "app/methods.h"
#include "app/program_settings.h"
#include "app/report_pane.h"
#include "app/report_worker.h"
#include "app/simulator_plot_window.h"
#include "app/simulator_window.h"
#include "app/toolbar.h"
#include "app/ui_text.h"
#include "app/user_prompts.h"
#include "exchange/group_clipboard.h"
#include "exchange/workbook.h"

namespace vz {

namespace {

QStringList WorkbookFilters() {
    return {QCoreApplication::translate("vz::MainWindow", "Microsoft Excel 工作簿(*.xls)"),
            QCoreApplication::translate("vz::MainWindow", "Microsoft Excel 2007 工作簿(*.xlsx)")};
}

std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// An export under way: the groups' rows as they were when it was chosen (they never change, and
// may be read on the worker thread), the columns the writer reads over them, and the workbook it
// has written beside the target, put in place once the export has ended without a cancel.
struct ExportJob {
    ExportTarget target;
    std::vector<SampleRows> rows;
    std::vector<SheetColumn> columns;
    WrittenWorkbook written;
};

// The columns of a sheet read for an import made the rows of groups: every cell as a pasted line
// (the columns side by side, in place), then parsed into the rows a list holds, where the cells
// lie. The columns are parsed one after the other, and the cells of each are let go a block at a
// time as their rows are made, so that the import holds little more than the cells it read.
std::vector<SampleRows> MakeImportedRows(std::vector<CellColumn> columns, ExchangeProgress& progress) {
    std::vector<std::thread> beside;
    for (std::size_t c = 1; c < columns.size(); ++c)
        beside.emplace_back([&columns, &progress, c] { MakeGroupRows(columns[c], &progress); });
    if (!columns.empty()) MakeGroupRows(columns[0], &progress);
    for (std::thread& t : beside) t.join();
    std::vector<SampleRows> rows(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        CellColumn& cells = columns[c];
        rows[c] = SampleRows::FromTexts(
            cells.size(), [&cells](std::size_t k) { return cells.Text(k); },
            [&cells, &progress](std::size_t start) {
                cells.DropRowsBefore(start);
                return !progress.cancelled();
            });
        cells.Clear();
    }
    return rows;
}

}  // namespace

void MainWindow::BuildGroupMenusAndExchange() {
    last_path_ = new QLabel(central_);
    last_path_->setObjectName(QStringLiteral("Label14"));
    last_path_->hide();

    // Groups 3 to 5 are the three groups of the analysis of variance, shown as groups 1 to 3.
    for (int g = 1; g <= 5; ++g) {
        QMenu* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PM%1").arg(g));
        const int shown = g <= 2 ? g : g - 2;
        QAction* copy = menu->addAction(QString());
        SetUiText(copy, this, QT_TR_NOOP("复制第%1组数据"), {QString::number(shown)});
        copy->setObjectName(QStringLiteral("复制第%1组数据").arg(g));
        connect(copy, &QAction::triggered, this, [this, g] { CopyGroup(g); });
        QAction* paste = menu->addAction(QString());
        SetUiText(paste, this, QT_TR_NOOP("粘贴第%1组数据"), {QString::number(shown)});
        paste->setObjectName(QStringLiteral("粘贴第%1组数据").arg(g));
        connect(paste, &QAction::triggered, this, [this, g] { PasteGroup(g); });
        group_menus_[static_cast<std::size_t>(g - 1)] = menu;
        paste_actions_[static_cast<std::size_t>(g - 1)] = paste;
    }
    connect(two_group_grid_, &EntryGrid::groupMenuRequested, this,
            [this](int column, const QPoint& at) { group_menus_[static_cast<std::size_t>(column)]->popup(at); });
    connect(three_group_grid_, &EntryGrid::groupMenuRequested, this,
            [this](int column, const QPoint& at) { group_menus_[static_cast<std::size_t>(column + 2)]->popup(at); });

    connect(import_action_, &QAction::triggered, this, &MainWindow::ImportFromWorkbook);
    connect(export_action_, &QAction::triggered, this, &MainWindow::ExportToWorkbook);
    prompts_ = NewDialogPrompts();
    exchange_runner_ = new ExchangeRunner(this);
    connect(exchange_runner_, &ExchangeRunner::runningChanged, this, &MainWindow::UpdateExchangeActions);
}

void MainWindow::UpdateExchangeActions() {
    const bool idle = !exchange_runner_->running();
    const bool workbooks = idle && HasRawDataGrid(current_method_);
    import_action_->setEnabled(workbooks);
    export_action_->setEnabled(workbooks);
    toolbar_->item(0)->setItemEnabled(workbooks);
    toolbar_->item(1)->setItemEnabled(workbooks);
    for (QAction* paste : paste_actions_) paste->setEnabled(idle);
}

void MainWindow::SetProgressDelay(std::chrono::milliseconds delay) { exchange_runner_->SetProgressDelay(delay); }

void MainWindow::SetUserPrompts(std::shared_ptr<UserPrompts> prompts) {
    prompts_ = std::move(prompts);
    if (simulator_) simulator_->SetUserPrompts(prompts_);
    if (report_pane_) report_pane_->SetUserPrompts(prompts_);
    if (simulator_plot_) simulator_plot_->SetUserPrompts(prompts_);
}

EntryGrid* MainWindow::GroupGrid(int group) const { return group <= 2 ? two_group_grid_ : three_group_grid_; }

int MainWindow::GroupColumn(int group) { return group <= 2 ? group - 1 : group - 3; }

EntryGrid* MainWindow::ExchangeGrid() const { return current_method_ == kAnova ? three_group_grid_ : two_group_grid_; }

void MainWindow::CopyGroup(int group) {
    const SampleList& list = GroupGrid(group)->model().list(GroupColumn(group));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(GroupClipboardText(list.texts())));
}

bool MainWindow::RunReplacingWork(const QString& title, const std::function<void(ExchangeProgress&)>& work) {
    // The report's slow part would work on values about to be replaced, beside the paste or import
    // for the processor: it waits, and follows the data once the work has ended (or was cancelled).
    report_work_timer_->stop();
    report_worker_->Cancel();
    const bool done = exchange_runner_->Run(title, work);
    ScheduleReport();
    ImportWaitingWorkbook();
    return done;
}

void MainWindow::PasteGroup(int group) {
    if (exchange_runner_->running()) return;  // its item is disabled meanwhile
    EntryGrid* grid = GroupGrid(group);
    const int column = GroupColumn(group);
    const QString text = QGuiApplication::clipboard()->text();
    SampleList pasted;
    if (!RunReplacingWork(tr("粘贴"), [&](ExchangeProgress& progress) {
            std::vector<std::string> rows = ParseGroupClipboardText(text.toStdString(), &progress);
            if (!progress.cancelled()) pasted.Assign(std::move(rows));
        }))
        return;
    RecordUndoStep();
    grid->model().list(column).TakeRows(std::move(pasted));
    grid->ShowReplacedList(column);
}

QString MainWindow::DialogFolder() const {
    // The folder of the last chosen path while it exists, else the folder remembered from the
    // program's last file dialog, else the user's home folder.
    if (!last_path_->text().isEmpty()) {
        const QString folder = QFileInfo(last_path_->text()).absolutePath();
        if (QDir(folder).exists()) return folder;
    }
    return RememberedDialogFolder();
}

void MainWindow::ExportToWorkbook() {
    if (exchange_runner_->running()) return;  // its item is disabled meanwhile
    const FileChoice choice =
        prompts_->SaveFile(this, tr("另存为"), DialogFolder(), WorkbookFilters(), TypedName::kGetsTypeSuffix);
    if (choice.path.isEmpty()) return;
    RememberDialogFolder(choice.path);
    last_path_->setText(choice.path.trimmed());
    auto job = std::make_shared<ExportJob>();
    job->target = ExportTargetFor(FileSystemPath(last_path_->text()),
                                  choice.filter == 1 ? WorkbookFormat::kXlsx : WorkbookFormat::kXls);
    // The rows as they are now: later edits, undo steps and method switches change the lists, never
    // these, so the file holds the data as they were when the export was chosen.
    EntryGrid* grid = ExchangeGrid();
    for (int c = 0; c < grid->columns(); ++c) job->rows.push_back(grid->model().list(c).rows());
    for (const SampleRows& rows : job->rows) job->columns.push_back(SheetColumn::Over(rows));
    exchange_runner_->Start(
        tr("导出"),
        [job](ExchangeProgress& progress) {
            job->written = WriteWorkbookBeside(job->target.path, job->target.format, job->columns, &progress);
        },
        [this, job](bool done) {
            // After a cancel the written file, if any, goes with the job.
            if (done) {
                // Put in place only now, when the user can no longer cancel.
                const ExchangeOutcome outcome = job->written.PutInPlace();
                prompts_->Notice(this, NoticeTitle(),
                                 outcome.ok ? tr("文件导出成功！") : TranslateLibraryText(outcome.message));
            }
            ImportWaitingWorkbook();
        });
}

void MainWindow::ImportFromWorkbook() {
    const QString chosen = prompts_->OpenFile(this, tr("打开"), DialogFolder(), WorkbookFilters());
    if (chosen.isEmpty()) return;
    RememberDialogFolder(chosen);
    ImportWorkbookFile(chosen);
}

void MainWindow::ImportWaitingWorkbook() {
    if (waiting_import_.isEmpty()) return;
    // Once the caller of the work that has just ended is done with it.
    QTimer::singleShot(0, this, [this, path = std::exchange(waiting_import_, QString())] { ImportWorkbookFile(path); });
}

void MainWindow::ImportWorkbookFile(const QString& chosen) {
    if (exchange_runner_->running()) {
        // Asked for by a workbook named on the command line or dropped just before the work
        // started (its items and drops are refused while it runs): the import follows it.
        waiting_import_ = chosen;
        return;
    }
    last_path_->setText(chosen.trimmed());
    const std::string path = FileSystemPath(last_path_->text());
    if (!WorkbookFormatOfName(path)) {
        prompts_->Notice(this, NoticeTitle(), tr("请打开Excel文件！"));
        return;
    }
    // The lists are replaced only once the whole workbook has been read and every cell made a row
    // as a paste makes a line; the rows are made on the worker, and put in place here at once.
    EntryGrid* grid = ExchangeGrid();
    const int column_count = grid->columns();
    ExchangeOutcome outcome;
    std::vector<SampleRows> imported;
    if (!RunReplacingWork(tr("导入"), [&](ExchangeProgress& progress) {
            ImportedSheet sheet = ReadWorkbook(path, column_count, &progress);
            outcome = std::move(sheet.outcome);
            if (outcome.ok) imported = MakeImportedRows(std::move(sheet.columns), progress);
        }))
        return;
    if (!outcome.ok) {
        prompts_->Notice(this, NoticeTitle(), TranslateLibraryText(outcome.message));
        return;
    }
    RecordUndoStep();
    if (grid == two_group_grid_) {
        two_group_lists_.Restore(std::move(imported[0]), std::move(imported[1]));
    } else {
        for (int c = 0; c < column_count; ++c)
            grid->model().list(c).Restore(std::move(imported[static_cast<std::size_t>(c)]));
    }
    grid->ShowImportedLists();
    NoteRecentWorkbook(last_path_->text());
}

}  // namespace vz
