#pragma once
// The file dialogs and notices the main window shows, behind one small interface so that tests
// can answer them without a modal dialog blocking.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace vz {

struct FileChoice {
    QString path;    // empty when the user cancelled
    int filter = 0;  // index of the file-type entry chosen
};

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A save dialog with the title, opened in `folder`, offering the file-type entries.
    virtual FileChoice SaveFile(QWidget* owner, const QString& title, const QString& folder, const QStringList& filters) = 0;
    // An open dialog for an existing file; the empty text when cancelled.
    virtual QString OpenFile(QWidget* owner, const QString& title, const QString& folder, const QStringList& filters) = 0;
    // A modal notice titled "提示" with one OK button.
    virtual void Notice(QWidget* owner, const QString& text) = 0;
};

// The real dialogs and message boxes.
std::unique_ptr<UserPrompts> NewDialogPrompts();

}  // namespace vz
