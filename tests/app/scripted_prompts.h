#pragma once
// Answers the file dialogs and questions of both windows and records their notices, so GUI tests
// never block on a modal dialog. Without a scripted answer every dialog is cancelled and every
// question answered 否.

#include <QList>
#include <QStringList>
#include <memory>

#include "app/user_prompts.h"

struct PromptScript {
    QList<vz::FileChoice> saves;       // answers of the save dialogs, in order
    QStringList opens;                 // answers of the open dialogs, in order
    QStringList titles;                // the dialogs' titles as shown
    QStringList folders;               // the folders the dialogs opened in
    QStringList filters;               // the file-type entries of the last dialog
    QList<vz::TypedName> typed_names;  // what each save dialog does with a name typed without extension
    QStringList notices;               // the texts of the notices shown
    QStringList notice_titles;         // their titles
    QList<bool> answers;               // answers of the questions, in order (none left: 否)
    QStringList questions;             // the questions asked
};

class ScriptedPrompts final : public vz::UserPrompts {
public:
    explicit ScriptedPrompts(std::shared_ptr<PromptScript> script) : script_(std::move(script)) {}

    vz::FileChoice SaveFile(QWidget*, const QString& title, const QString& folder, const QStringList& filters,
                            vz::TypedName typed_name) override {
        Record(title, folder, filters);
        script_->typed_names << typed_name;
        return script_->saves.isEmpty() ? vz::FileChoice{} : script_->saves.takeFirst();
    }
    QString OpenFile(QWidget*, const QString& title, const QString& folder, const QStringList& filters) override {
        Record(title, folder, filters);
        return script_->opens.isEmpty() ? QString() : script_->opens.takeFirst();
    }
    void Notice(QWidget*, const QString& title, const QString& text) override {
        script_->notice_titles << title;
        script_->notices << text;
    }
    bool Ask(QWidget*, const QString&, const QString& question) override {
        script_->questions << question;
        return !script_->answers.isEmpty() && script_->answers.takeFirst();
    }

private:
    void Record(const QString& title, const QString& folder, const QStringList& filters) {
        script_->titles << title;
        script_->folders << folder;
        script_->filters = filters;
    }
    std::shared_ptr<PromptScript> script_;
};
