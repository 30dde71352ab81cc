#include "app/interface_language.h"

#include <QApplication>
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

QSettings ProgramSettings() { return QSettings(QStringLiteral("Vizezuv"), QStringLiteral("Vizezuv")); }

InterfaceLanguage current_language = InterfaceLanguage::kChinese;

QTranslator& EnglishTranslator() {
    static QTranslator translator;
    return translator;
}

}  // namespace

InterfaceLanguage LanguageOfLocale(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? InterfaceLanguage::kChinese : InterfaceLanguage::kEnglish;
}

InterfaceLanguage StartLanguage() {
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
    QCoreApplication::removeTranslator(&english);
    if (language == InterfaceLanguage::kEnglish) {
        if (english.isEmpty() && !english.load(kEnglishTranslation))
            qWarning("the English translation %s is missing", qPrintable(kEnglishTranslation));
        QCoreApplication::installTranslator(&english);
    }
    current_language = language;
    for (QWidget* window : QApplication::topLevelWidgets()) RetranslateUiTexts(window);
}

InterfaceLanguage CurrentLanguage() { return current_language; }

}  // namespace vz
