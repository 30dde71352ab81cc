#pragma once
// The file dialogs and notices the windows show, behind one small interface so that tests can
// answer them without a modal dialog blocking.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace vz {

struct FileChoice {
    QString path;    // empty when the user cancelled
    int filter = 0;  // index of the file-type entry chosen
};

// What a save dialog does with a name typed without an extension.
enum class TypedName {
    kGetsTypeSuffix,  // the chosen type's extension is added, so the overwrite question is asked
                      // about the file that will really be written
    kAsTyped,         // returned as typed; the caller adds the extension
};

// The title of the program's notices, in the interface language.
QString NoticeTitle();

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A save dialog with the title, opened in `folder`, offering the file-type entries.
    virtual FileChoice SaveFile(QWidget* owner, const QString& title, const QString& folder, const QStringList& filters,
                                TypedName typed_name) = 0;
    // An open dialog for an existing file; the empty text when cancelled.
    virtual QString OpenFile(QWidget* owner, const QString& title, const QString& folder,
                             const QStringList& filters) = 0;
    // A modal message box with the title and one OK button.
    virtual void Notice(QWidget* owner, const QString& title, const QString& text) = 0;
    // A modal question with the title and the buttons 是 and 否: true for 是, false for 否 or a
    // closed box.
    virtual bool Ask(QWidget* owner, const QString& title, const QString& question) = 0;
};

// The real dialogs and message boxes.
std::shared_ptr<UserPrompts> NewDialogPrompts();

}  // namespace vz
