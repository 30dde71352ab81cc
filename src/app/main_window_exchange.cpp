// The main window's data exchange: the popup menus of the five data groups with their clipboard
// copy and paste, and the export and import of workbooks. The texts come from the exchange
// library; these handlers only move them between the lists, the clipboard and the dialogs.

#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include "app/entry_grid.h"
#include "app/library_texts.h"
#include "app/methods.h"
#include "app/program_settings.h"
#include "app/report_pane.h"
#include "app/simulator_plot_window.h"
#include "app/simulator_window.h"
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

// The hourglass while a workbook is written or read, restored however the block ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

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
    }
    connect(two_group_grid_, &EntryGrid::groupMenuRequested, this,
            [this](int column, const QPoint& at) { group_menus_[static_cast<std::size_t>(column)]->popup(at); });
    connect(three_group_grid_, &EntryGrid::groupMenuRequested, this,
            [this](int column, const QPoint& at) { group_menus_[static_cast<std::size_t>(column + 2)]->popup(at); });

    connect(import_action_, &QAction::triggered, this, &MainWindow::ImportFromWorkbook);
    connect(export_action_, &QAction::triggered, this, &MainWindow::ExportToWorkbook);
    prompts_ = NewDialogPrompts();
}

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

void MainWindow::PasteGroup(int group) {
    EntryGrid* grid = GroupGrid(group);
    const int column = GroupColumn(group);
    RecordUndoStep();
    grid->model().list(column).Assign(ParseGroupClipboardText(QGuiApplication::clipboard()->text().toStdString()));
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
    const FileChoice choice =
        prompts_->SaveFile(this, tr("另存为"), DialogFolder(), WorkbookFilters(), TypedName::kGetsTypeSuffix);
    if (choice.path.isEmpty()) return;
    RememberDialogFolder(choice.path);
    last_path_->setText(choice.path.trimmed());
    const ExportTarget target = ExportTargetFor(FileSystemPath(last_path_->text()),
                                                choice.filter == 1 ? WorkbookFormat::kXlsx : WorkbookFormat::kXls);
    EntryGrid* grid = ExchangeGrid();
    std::vector<WorkbookColumn> texts;
    for (int c = 0; c < grid->columns(); ++c) texts.push_back(grid->model().list(c).texts());
    std::vector<const WorkbookColumn*> columns;
    for (const WorkbookColumn& column : texts) columns.push_back(&column);
    ExchangeOutcome outcome;
    {
        const WaitCursor hourglass;
        outcome = WriteWorkbook(target.path, target.format, columns);
    }
    prompts_->Notice(this, NoticeTitle(), outcome.ok ? tr("文件导出成功！") : TranslateLibraryText(outcome.message));
}

void MainWindow::ImportFromWorkbook() {
    const QString chosen = prompts_->OpenFile(this, tr("打开"), DialogFolder(), WorkbookFilters());
    if (chosen.isEmpty()) return;
    RememberDialogFolder(chosen);
    ImportWorkbookFile(chosen);
}

void MainWindow::ImportWorkbookFile(const QString& path) {
    last_path_->setText(path.trimmed());
    const std::string file = FileSystemPath(last_path_->text());
    if (!WorkbookFormatOfName(file)) {
        prompts_->Notice(this, NoticeTitle(), tr("请打开Excel文件！"));
        return;
    }
    EntryGrid* grid = ExchangeGrid();
    ImportedSheet sheet;
    {
        const WaitCursor hourglass;
        // The lists are replaced only once the whole workbook has been read.
        sheet = ReadWorkbook(file, grid->columns());
        if (sheet.outcome.ok) {
            RecordUndoStep();
            for (int c = 0; c < grid->columns(); ++c)
                grid->model().list(c).Assign(std::move(sheet.columns[static_cast<std::size_t>(c)]));
            grid->ShowImportedLists();
            NoteRecentWorkbook(last_path_->text());
        }
    }
    if (!sheet.outcome.ok) prompts_->Notice(this, NoticeTitle(), TranslateLibraryText(sheet.outcome.message));
}

}  // namespace vz
