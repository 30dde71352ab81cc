#include "app/web_pages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/interface_language.h"
#include "app/scrambled_text.h"

namespace vz {

namespace {

// Each address is the comma-separated codes of its characters, each combined with 21.
const char* StoredAddress(WebPage page) {
    switch (page) {
        case WebPage::kHome:
            return "125,97,97,101,102,47,58,58,98,98,98,59,99,124,111,112,111,96,99,59,122,103,114,58";
        case WebPage::kRecommendation:
            return "125,97,97,101,102,47,58,58,98,98,98,59,99,124,111,112,111,96,99,59,122,103,114,58,103,112,"
                   "118,122,120,120,112,123,113,59,125,97,120,121";
        case WebPage::kTutorial:
            return "125,112,121,101,58,97,96,97,122,103,124,116,121,59,125,97,120,121";
        case WebPage::kHelp:
            return "125,112,121,101,58,125,112,121,101,59,125,97,120,121";
    }
    return "";
}

QString UnscrambledAddress(WebPage page) {
    const auto text = Unscramble(StoredAddress(page));
    return text ? QString::fromStdString(*text) : QString();
}

// A shipped page (":/help/x.html") written to the user's cache folder, replaced when the
// program's copy differs, so the browser opens a plain local file.
QUrl LocalPage(const QString& relative) {
    QFile shipped(QStringLiteral(":/") + relative);
    if (!shipped.open(QIODevice::ReadOnly)) return {};
    const QByteArray content = shipped.readAll();
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QDir::tempPath() + QStringLiteral("/vizezuv");
    const QString path = base + QLatin1Char('/') + relative;
    QFile existing(path);
    if (!(existing.open(QIODevice::ReadOnly) && existing.readAll() == content)) {
        existing.close();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) return {};
    }
    return QUrl::fromLocalFile(path);
}

// The shipped page in the interface language: the English pages stand beside the Chinese ones
// ("help/tutorial.html", "help/tutorial_en.html").
QString InInterfaceLanguage(const QString& relative) {
    if (CurrentLanguage() != InterfaceLanguage::kEnglish) return relative;
    QString english = relative;
    english.insert(english.lastIndexOf(QLatin1Char('.')), QStringLiteral("_en"));
    return QFile::exists(QStringLiteral(":/") + english) ? english : relative;
}

}  // namespace

QUrl WebPageUrl(WebPage page) {
    const QString address = UnscrambledAddress(page);
    if (page == WebPage::kTutorial || page == WebPage::kHelp) return LocalPage(InInterfaceLanguage(address));
    return QUrl(address);
}

void OpenWebPage(WebPage page) {
    const QUrl url = WebPageUrl(page);
    if (url.isValid()) QDesktopServices::openUrl(url);
}

QString HomePageAddress() { return UnscrambledAddress(WebPage::kHome); }

}  // namespace vz
