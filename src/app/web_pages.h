#pragma once
// The program's four web pages. Their addresses are stored scrambled and unscrambled only when a
// page is opened. The home and recommendation pages are on the web; the tutorial and the help are
// pages shipped inside the program, written out to a local file when opened, so they work offline,
// each in Chinese and in English (the page of the interface language is opened).

#include <QString>
#include <QUrl>

namespace vz {

enum class WebPage { kHome, kTutorial, kHelp, kRecommendation };

// The address the desktop's default handler receives for the page.
QUrl WebPageUrl(WebPage page);
// Hands the page to the desktop's default handler; a page that cannot be opened is not reported.
void OpenWebPage(WebPage page);
// The home page's address as the about box shows it.
QString HomePageAddress();

}  // namespace vz
