/*
 * Keeps the file-dialog folder and the recent-workbook list in one QSettings store named Vizezuv.
 * Each call opens a fresh QSettings object instead of holding one open.
 */
#include "app/program_settings.h"

#include <QDir>
#include <QFileInfo>

namespace vz {

namespace {

const QString kDialogFolderKey = QStringLiteral("dialogs/folder");
const QString kRecentKey = QStringLiteral("files/recent");

}  // namespace

QSettings ProgramSettings() { return QSettings(QStringLiteral("Vizezuv"), QStringLiteral("Vizezuv")); }

QString RememberedDialogFolder() {
    const QString folder = ProgramSettings().value(kDialogFolderKey).toString();
    // Falls back to the home folder when nothing is stored or the stored folder has since gone.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

void RememberDialogFolder(const QString& chosen_path) {
    const QString path = chosen_path.trimmed();
    if (path.isEmpty()) return;
    // Stores the folder that holds the chosen file, not the file itself.
    ProgramSettings().setValue(kDialogFolderKey, QFileInfo(path).absolutePath());
}

QStringList RecentWorkbooks() { return ProgramSettings().value(kRecentKey).toStringList(); }

void SetRecentWorkbooks(const QStringList& paths) { ProgramSettings().setValue(kRecentKey, paths); }

// For example, recent [a, b, c, d, e] with path c gives [c, a, b, d, e]; with a new path f it
// gives [f, a, b, c, d] and e drops off. Matching compares the exact absolute path strings.
QStringList WithRecentWorkbook(QStringList recent, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentWorkbookCount) recent.removeLast();
    return recent;
}

}  // namespace vz
