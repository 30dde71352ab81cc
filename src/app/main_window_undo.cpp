// The main window's 编辑 menu: 撤销 and 重做 of the actions that discard entered data (a method
// switch, an import, a paste). Before each of them the data are taken in one piece (the method,
// the lists' rows, the grids' windows and the texts of the other boxes); the lists' rows are
// shared with the live lists, not copied, so a step costs a few hundred pointers whatever the
// size of the data.

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "app/anova_panel.h"
#include "app/entry_box.h"
#include "app/entry_grid.h"
#include "app/fourfold_grid.h"
#include "app/graded_grid.h"
#include "app/main_window.h"
#include "app/rxc_grid.h"
#include "app/two_sample_panel.h"
#include "app/ui_text.h"

namespace vz {

namespace {

// The texts of boxes 0 .. N − 1 of a panel or grid.
template <std::size_t N, typename BoxAt>
std::array<std::string, N> BoxTexts(const BoxAt& box_at) {
    std::array<std::string, N> texts;
    for (std::size_t k = 0; k < N; ++k) texts[k] = box_at(static_cast<int>(k))->text().toStdString();
    return texts;
}

// Each write is a change of the box and runs its computation.
template <std::size_t N, typename BoxAt>
void SetBoxTexts(const BoxAt& box_at, const std::array<std::string, N>& texts) {
    for (std::size_t k = 0; k < N; ++k) box_at(static_cast<int>(k))->setText(QString::fromStdString(texts[k]));
}

}  // namespace

void MainWindow::BuildEditMenu() {
    edit_menu_ = menuBar()->addMenu(QString());
    SetUiTitle(edit_menu_, this, QT_TR_NOOP("编辑(&E)"));
    edit_menu_->setObjectName(QStringLiteral("编辑"));
    undo_action_ = edit_menu_->addAction(QString());
    SetUiText(undo_action_, this, QT_TR_NOOP("撤销"));
    undo_action_->setObjectName(QStringLiteral("撤销"));
    undo_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo_action_, &QAction::triggered, this, &MainWindow::Undo);
    redo_action_ = edit_menu_->addAction(QString());
    SetUiText(redo_action_, this, QT_TR_NOOP("重做"));
    redo_action_->setObjectName(QStringLiteral("重做"));
    redo_action_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo_action_, &QAction::triggered, this, &MainWindow::Redo);
    for (QAction* action : {undo_action_, redo_action_}) action->setShortcutContext(Qt::WindowShortcut);
    UpdateUndoActions();
}

void MainWindow::InstallOwnUndoKeys() {
    auto* own_undo_keys = new OwnUndoKeys(this);
    for (int k = 0; k < 6; ++k) own_undo_keys->Install(two_sample_panel_->summaryBox(k));
    for (int k = 0; k < 9; ++k) own_undo_keys->Install(anova_panel_->summaryBox(k));
    for (CountGrid* grid : {static_cast<CountGrid*>(fourfold_grid_), static_cast<CountGrid*>(rxc_grid_),
                            static_cast<CountGrid*>(graded_grid_)})
        for (QLineEdit* box : grid->findChildren<QLineEdit*>()) own_undo_keys->Install(box);
}

void MainWindow::UpdateUndoActions() {
    undo_action_->setEnabled(undo_history_.CanUndo());
    redo_action_->setEnabled(undo_history_.CanRedo());
}

void MainWindow::RecordUndoStep() {
    undo_history_.Record(CaptureData());
    UpdateUndoActions();
}

void MainWindow::Undo() {
    if (auto before = undo_history_.Undo(CaptureData())) RestoreData(std::move(*before));
    UpdateUndoActions();
}

void MainWindow::Redo() {
    if (auto after = undo_history_.Redo(CaptureData())) RestoreData(std::move(*after));
    UpdateUndoActions();
}

EnteredData MainWindow::CaptureData() const {
    EnteredData data;
    data.method = current_method_;
    data.groups = {two_group_lists_.list(0).rows(), two_group_lists_.list(1).rows(), anova_lists_[0].rows(),
                   anova_lists_[1].rows(), anova_lists_[2].rows()};
    data.windows = {two_group_grid_->model().window(), three_group_grid_->model().window()};
    data.two_sample_boxes = BoxTexts<6>([this](int k) { return two_sample_panel_->summaryBox(k); });
    data.anova_boxes = BoxTexts<9>([this](int k) { return anova_panel_->summaryBox(k); });
    data.fourfold_boxes = fourfold_grid_->texts();
    data.rxc_boxes = rxc_grid_->texts();
    data.graded_boxes = graded_grid_->texts();
    return data;
}

void MainWindow::RestoreData(EnteredData data) {
    // The method shown with everything emptied, as its button does, then the data put back.
    ShowEmptyMethod(data.method);
    two_group_lists_.Restore(std::move(data.groups[0]), std::move(data.groups[1]));
    for (std::size_t g = 0; g < anova_lists_.size(); ++g) anova_lists_[g].Restore(std::move(data.groups[g + 2]));
    two_group_grid_->ShowRestoredLists(data.windows[0]);
    three_group_grid_->ShowRestoredLists(data.windows[1]);

    // The summary boxes hold what they held, whether filled from the grid or typed; each write runs
    // the two-sample test or the analysis of variance.
    SetBoxTexts([this](int k) { return two_sample_panel_->summaryBox(k); }, data.two_sample_boxes);
    SetBoxTexts([this](int k) { return anova_panel_->summaryBox(k); }, data.anova_boxes);
    // The paired t-test and the correlation are computed from the pairs of the two lists.
    if (current_method_ == kPairedT || current_method_ == kCorrelation) OnTwoGroupEntryChanged(0);
    // The count grids recompute their panels on each cell's change.
    SetBoxTexts([this](int k) { return fourfold_grid_->box(k); }, data.fourfold_boxes);
    SetBoxTexts([this](int k) { return rxc_grid_->box(k); }, data.rxc_boxes);
    SetBoxTexts([this](int k) { return graded_grid_->box(k); }, data.graded_boxes);
    ScheduleReport();
}

}  // namespace vz
