// The main window's ways to a workbook besides the 导入 dialog: a file dropped on the window and
// the 文件 menu's 最近打开的文件 (the command line is read in command_line.cpp); and the window's
// place on the screen, remembered between starts. Every one of them imports through
// ImportWorkbookFile, as 导入 does.

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/main_window.h"
#include "app/program_settings.h"
#include "app/ui_text.h"
#include "exchange/workbook.h"

namespace vz {

namespace {

const QString kPlaceKey = QStringLiteral("window/position");
// The longest path shown in the menu, in pixels; longer ones lose their middle.
constexpr int kRecentEntryWidth = 420;

}  // namespace

void MainWindow::BuildFileHandling() {
    recent_menu_ = new QMenu(this);
    SetUiTitle(recent_menu_, this, QT_TR_NOOP("最近打开的文件"));
    recent_menu_->setObjectName(QStringLiteral("最近打开的文件"));
    recent_menu_->menuAction()->setObjectName(QStringLiteral("最近打开的文件"));
    // Under 导出, above the separator before 退出.
    const QList<QAction*> items = file_menu_->actions();
    const qsizetype below_export = items.indexOf(export_action_) + 1;
    file_menu_->insertMenu(below_export < items.size() ? items[below_export] : nullptr, recent_menu_);
    // Read again whenever the menu opens: another copy of the program may have imported since.
    connect(file_menu_, &QMenu::aboutToShow, this, &MainWindow::ShowRecentWorkbooks);
    connect(import_action_, &QAction::enabledChanged, this, &MainWindow::ShowRecentWorkbooks);
    ShowRecentWorkbooks();

    // A drop anywhere on the window but on a box imports; the boxes refuse drops (the entry
    // boxes' filter already did), so no path lands in a box as text.
    setAcceptDrops(true);
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->setAcceptDrops(false);
}

void MainWindow::ShowRecentWorkbooks() {
    recent_menu_->clear();
    const QStringList recent = RecentWorkbooks();
    for (qsizetype k = 0; k < recent.size(); ++k) {
        const QString& path = recent[k];
        const QString shown =
            recent_menu_->fontMetrics().elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, kRecentEntryWidth);
        QAction* entry = recent_menu_->addAction(
            QStringLiteral("&%1 %2").arg(k + 1).arg(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        entry->setObjectName(QStringLiteral("最近打开的文件(%1)").arg(k));
        entry->setData(path);
        entry->setToolTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecentWorkbook(path); });
    }
    if (!recent.isEmpty()) {
        recent_menu_->addSeparator();
        QAction* forget = recent_menu_->addAction(QString());
        SetUiText(forget, this, QT_TR_NOOP("清除列表"));
        forget->setObjectName(QStringLiteral("清除最近打开的文件"));
        connect(forget, &QAction::triggered, this, [this] {
            SetRecentWorkbooks({});
            ShowRecentWorkbooks();
        });
    }
    // Like 导入, only for the methods whose groups come from a workbook.
    recent_menu_->menuAction()->setEnabled(import_action_->isEnabled() && !recent.isEmpty());
}

void MainWindow::NoteRecentWorkbook(const QString& path) {
    SetRecentWorkbooks(WithRecentWorkbook(RecentWorkbooks(), path));
    ShowRecentWorkbooks();
}

void MainWindow::OpenRecentWorkbook(const QString& path) {
    // A file that has gone leaves the list; the import still tells the user why it cannot be read.
    if (!QFileInfo::exists(path)) {
        QStringList recent = RecentWorkbooks();
        recent.removeAll(path);
        SetRecentWorkbooks(recent);
        ShowRecentWorkbooks();
    }
    ImportWorkbookFile(path);
}

std::optional<QString> MainWindow::DroppedWorkbook(const QDropEvent& event) const {
    if (!import_action_->isEnabled()) return std::nullopt;
    const QMimeData* data = event.mimeData();
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return std::nullopt;
    const QString path = data->urls().first().toLocalFile();
    if (!WorkbookFormatOfName(QFile::encodeName(path).toStdString())) return std::nullopt;
    // The boxes refuse drops (their filter passes only typed text), so nothing lands in a box.
    if (qobject_cast<QLineEdit*>(childAt(event.position().toPoint()))) return std::nullopt;
    return path;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedWorkbook(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedWorkbook(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedWorkbook(*event);
    if (!path) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // After the drop has ended: the program that started the drag does not wait on our messages.
    QTimer::singleShot(0, this, [this, file = *path] { ImportWorkbookFile(file); });
}

void MainWindow::PlaceOnScreen() {
    const QVariant remembered = ProgramSettings().value(kPlaceKey);
    if (remembered.isValid()) {
        adjustSize();
        const QPoint place = remembered.toPoint();
        // Only while the middle of the title bar is on a screen: a screen may have gone since.
        if (QGuiApplication::screenAt(place + QPoint(frameGeometry().width() / 2, 8))) {
            move(place);
            return;
        }
    }
    CentreOnScreen();
}

void MainWindow::RememberWindowPlace() const { ProgramSettings().setValue(kPlaceKey, pos()); }

}  // namespace vz
