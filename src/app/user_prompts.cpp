/*
 * Real file dialogs and message boxes behind UserPrompts. Each call runs a modal dialog on the
 * stack with exec and reads the answer after it closes, so nothing outlives the call. Button
 * labels and the notice title are translated in the "vz::UserPrompts" context.
 */
#include "app/user_prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace vz {

namespace {

// The extension a file-type entry's pattern names: "…(*.xlsx)" -> "xlsx".
QString SuffixOf(const QString& filter) {
    // The first "*.ext)" in the entry gives the extension. An entry without one yields the empty
    // text, so no suffix is added.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)\\)")).match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

class DialogPrompts final : public UserPrompts {
public:
    FileChoice SaveFile(QWidget* owner, const QString& title, const QString& folder, const QStringList& filters,
                        TypedName typed_name) override {
        QFileDialog dialog(owner, title, folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        if (typed_name == TypedName::kGetsTypeSuffix) {
            // filterSelected fires only when the user changes the type, so the first entry's
            // extension is set up front.
            dialog.setDefaultSuffix(SuffixOf(filters.value(0)));
            // The dialog is the connection's context and lives in this frame, so the captured
            // reference stays valid whenever the lambda runs.
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                             [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        // indexOf gives -1 for a selected entry not found in the list, and that is clamped to 0.
        return {dialog.selectedFiles().constFirst(),
                static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
    }

    QString OpenFile(QWidget* owner, const QString& title, const QString& folder, const QStringList& filters) override {
        QFileDialog dialog(owner, title, folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }

    void Notice(QWidget* owner, const QString& title, const QString& text) override {
        QMessageBox::information(owner, title, text, QMessageBox::Ok);
    }

    bool Ask(QWidget* owner, const QString& title, const QString& question) override {
        QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, owner);
        QPushButton* yes =
            box.addButton(QCoreApplication::translate("vz::UserPrompts", "是(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QCoreApplication::translate("vz::UserPrompts", "否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // With Escape tied to the second button, a box closed that way reads as that button, never
        // as the first.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
};

}  // namespace

QString NoticeTitle() { return QCoreApplication::translate("vz::UserPrompts", "提示"); }

std::shared_ptr<UserPrompts> NewDialogPrompts() { return std::make_shared<DialogPrompts>(); }

}  // namespace vz
