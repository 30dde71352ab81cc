// The main window's language: the menu 语言 / Language and the one place where a change of language
// is applied to every window.

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/main_window.h"
#include "app/methods.h"
#include "app/report_pane.h"

namespace vz {

void MainWindow::BuildLanguageMenu() {
    // The menu and its items read the same in both languages, so that a user who cannot read the
    // current one still finds their own.
    language_menu_ = new QMenu(QStringLiteral("语言 / &Language"), this);
    language_menu_->setObjectName(QStringLiteral("语言"));
    menuBar()->insertMenu(help_menu_->menuAction(), language_menu_);
    auto* group = new QActionGroup(language_menu_);
    chinese_action_ = language_menu_->addAction(QStringLiteral("中文"));
    chinese_action_->setObjectName(QStringLiteral("中文"));
    english_action_ = language_menu_->addAction(QStringLiteral("English"));
    english_action_->setObjectName(QStringLiteral("English"));
    for (QAction* action : {chinese_action_, english_action_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    connect(chinese_action_, &QAction::triggered, this, [this] { ChooseLanguage(InterfaceLanguage::kChinese); });
    connect(english_action_, &QAction::triggered, this, [this] { ChooseLanguage(InterfaceLanguage::kEnglish); });
}

void MainWindow::ChooseLanguage(InterfaceLanguage language) {
    RememberLanguage(language);
    ApplyLanguage(language);
}

void MainWindow::ApplyLanguage(InterfaceLanguage language) {
    // The fixed texts of every open window: this one, its menus, the about box, the simulator, the
    // histogram window.
    InstallLanguage(language);

    // The texts this window computes: the method buttons and the title that follows the method.
    for (int i = 0; i < kMethodCount; ++i) method_buttons_[static_cast<std::size_t>(i)]->setText(MethodCaption(i));
    title_->setText(MethodTitle(current_method_));
    UpdateSimulatorPlot();

    // The report pane follows the interface language.
    if (report_pane_)
        report_pane_->SetReportLanguage(language == InterfaceLanguage::kEnglish ? ReportLanguage::kEnglish
                                                                                : ReportLanguage::kChinese);

    chinese_action_->setChecked(language == InterfaceLanguage::kChinese);
    english_action_->setChecked(language == InterfaceLanguage::kEnglish);
}

}  // namespace vz
