/*
 * Chooses, remembers and installs the interface language. StartLanguage reads the remembered
 * choice from the settings and falls back to the locale; RememberLanguage writes the choice back.
 * InstallLanguage swaps the program's translators and asks every top-level window to set its kept
 * texts again. The two translators are function-local statics that live as long as the program, so
 * they can stay installed. The current language is a file-level value that CurrentLanguage
 * returns.
 */
#include "app/interface_language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include "app/ui_text.h"

namespace vz {

namespace {

const QString kLanguageKey = QStringLiteral("interface/language");
const QString kChineseValue = QStringLiteral("zh");
const QString kEnglishValue = QStringLiteral("en");
const QString kEnglishTranslation = QStringLiteral(":/i18n/vizezuv_en.qm");

// Built anew on each call with the same organisation and application name, so every call reads and
// writes the same store.
QSettings ProgramSettings() { return QSettings(QStringLiteral("Vizezuv"), QStringLiteral("Vizezuv")); }

InterfaceLanguage current_language = InterfaceLanguage::kChinese;

QTranslator& EnglishTranslator() {
    static QTranslator translator;
    return translator;
}

// Qt's own texts (the buttons of message boxes, the file dialogs) are English; in Chinese they come
// from Qt's translations (Debian's qt6-translations-l10n), when installed.
QTranslator& QtChineseTranslator() {
    static QTranslator translator;
    return translator;
}

}  // namespace

InterfaceLanguage LanguageOfLocale(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? InterfaceLanguage::kChinese : InterfaceLanguage::kEnglish;
}

InterfaceLanguage StartLanguage() {
    // Any stored value other than the two known ones, including a missing key, falls back to the
    // default locale.
    const QString chosen = ProgramSettings().value(kLanguageKey).toString();
    if (chosen == kChineseValue) return InterfaceLanguage::kChinese;
    if (chosen == kEnglishValue) return InterfaceLanguage::kEnglish;
    return LanguageOfLocale(QLocale());
}

void RememberLanguage(InterfaceLanguage language) {
    ProgramSettings().setValue(kLanguageKey, language == InterfaceLanguage::kEnglish ? kEnglishValue : kChineseValue);
}

void InstallLanguage(InterfaceLanguage language) {
    QTranslator& english = EnglishTranslator();
    QTranslator& qt_chinese = QtChineseTranslator();
    // Both are removed first, so a switch never leaves the other language's translator installed.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::removeTranslator(&qt_chinese);
    if (language == InterfaceLanguage::kEnglish) {
        // The file is loaded only once; later switches reuse the loaded translator. If loading
        // fails, a warning is logged and the texts keep their Chinese sources.
        if (english.isEmpty() && !english.load(kEnglishTranslation))
            qWarning("the English translation %s is missing", qPrintable(kEnglishTranslation));
        QCoreApplication::installTranslator(&english);
    } else if (!qt_chinese.isEmpty() ||
               qt_chinese.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt_chinese);
    }
    current_language = language;
    // Every top-level window is retranslated, not only the main one, so an open simulator or about
    // box changes too.
    for (QWidget* window : QApplication::topLevelWidgets()) RetranslateUiTexts(window);
}

InterfaceLanguage CurrentLanguage() { return current_language; }

}  // namespace vz
