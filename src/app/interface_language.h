#pragma once
// The language of the windows: Chinese, the language the program is written in, or English from
// the translation compiled into the program (translations/vizezuv_en.ts, embedded as
// :/i18n/vizezuv_en.qm). The language follows the locale until the user picks one in the menu
// 语言 / Language; the choice is remembered in the program's settings.

#include <QLocale>

namespace vz {

enum class InterfaceLanguage { kChinese, kEnglish };

// Chinese for every Chinese locale (mainland, Taiwan, Hong Kong, Singapore ...), English for any
// other, the C locale included.
InterfaceLanguage LanguageOfLocale(const QLocale& locale);

// The language the program starts in: the one last chosen in the menu, else that of the default
// locale (the system's, unless the program or a test set another with QLocale::setDefault).
InterfaceLanguage StartLanguage();
// Remembers the user's choice for the next start.
void RememberLanguage(InterfaceLanguage language);

// Installs the language's translation for the whole program (for Chinese, none of the program's
// own but Qt's translation of its dialogs' texts) and sets every kept fixed text of the open
// windows again (RetranslateUiTexts). Texts that windows compute are
// theirs to set again: MainWindow::ApplyLanguage does both.
void InstallLanguage(InterfaceLanguage language);
InterfaceLanguage CurrentLanguage();

}  // namespace vz
