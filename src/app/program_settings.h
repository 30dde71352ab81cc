#pragma once
// What the program remembers between starts, in the platform's usual place for settings
// (~/.config/Vizezuv/Vizezuv.conf on Linux): the folder of the file dialogs, the workbooks opened
// last, the main window's place on the screen, whether the report pane is shown.

#include <QSettings>
#include <QString>
#include <QStringList>

namespace vz {

QSettings ProgramSettings();

// The folder of the path last chosen in any of the program's file dialogs while it exists, else
// the user's home folder.
QString RememberedDialogFolder();
void RememberDialogFolder(const QString& chosen_path);

// The workbooks imported last, the latest first, at most kRecentWorkbookCount.
inline constexpr int kRecentWorkbookCount = 5;
QStringList RecentWorkbooks();
void SetRecentWorkbooks(const QStringList& paths);
// The list with `path` (made absolute) put first: an earlier entry of the same file moves up, the
// oldest entry beyond the count drops off.
QStringList WithRecentWorkbook(QStringList recent, const QString& path);

}  // namespace vz
