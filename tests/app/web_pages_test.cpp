// The web pages' addresses: the scrambled form they are stored in, and no address standing in the
// program's library as plain text.

#include <QFile>
#include <QtTest>
#include <optional>
#include <string>

#include "app/scrambled_text.h"
#include "app/web_pages.h"

// Checks the text scrambling that stores the web pages' addresses. Scramble combines each
// character with 21 and writes the results as comma-separated decimal codes. Unscramble reverses
// this, or returns no value when the list is malformed. The tests check exact codes, round trips
// through both functions and the refused inputs. They also read the built application library and
// check that neither address from WebPageUrl appears in it as UTF-8 or UTF-16 text.
class WebPagesTest : public QObject {
    Q_OBJECT

    // The unscrambled text, or a mark when the codes are refused.
    static QString Unscrambled(const std::string& codes) {
        const std::optional<std::string> text = vz::Unscramble(codes);
        return text ? QString::fromStdString(*text) : QStringLiteral("<refused>");
    }

private slots:
    void codesAreCharactersCombinedWithTwentyOne() {
        QCOMPARE(Unscrambled("125,97,97,101"), QStringLiteral("http"));  // h = 104 ^ 21 = 125
        QCOMPARE(QString::fromStdString(vz::Scramble("http")), QStringLiteral("125,97,97,101"));
        // An empty code list is accepted and gives the empty text, unlike the malformed lists
        // refused below.
        QCOMPARE(Unscrambled(""), QString());
    }

    void scramblingRoundTrips_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("address") << QStringLiteral("https://www.vizezuv.org/");
        QTest::newRow("Chinese path") << QStringLiteral("帮助/说明.html");
        // A comma in the text is scrambled like any other character, so it must not be confused
        // with the separators between codes.
        QTest::newRow("comma") << QStringLiteral("a,b");
    }
    void scramblingRoundTrips() {
        QFETCH(QString, text);
        QCOMPARE(Unscrambled(vz::Scramble(text.toStdString())), text);
    }

    void textsThatAreNotCodesAreRefused_data() {
        QTest::addColumn<QString>("codes");
        QTest::newRow("empty code") << "12,,13";
        QTest::newRow("letter") << "x";
        QTest::newRow("trailing comma") << "125,";
        // A decimal code above the Unicode range is refused, just as non-numeric codes are.
        QTest::newRow("beyond Unicode") << "99999999";
    }
    void textsThatAreNotCodesAreRefused() {
        QFETCH(QString, codes);
        QVERIFY(!vz::Unscramble(codes.toStdString()).has_value());
    }

    void noAddressIsStoredInPlainText() {
        QFile library(QStringLiteral(VIZEZUV_APP_LIBRARY));
        QVERIFY(library.open(QIODevice::ReadOnly));
        const QByteArray bytes = library.readAll();
        for (vz::WebPage page : {vz::WebPage::kHome, vz::WebPage::kRecommendation}) {
            const QString address = vz::WebPageUrl(page).toString();
            QVERIFY(!address.isEmpty());
            QVERIFY2(!bytes.contains(address.toUtf8()), qPrintable(address));
            // Searches the address again as QString's UTF-16 code units by reinterpreting the
            // utf16() buffer: size() units of two bytes each.
            QVERIFY(!bytes.contains(QByteArray(reinterpret_cast<const char*>(address.utf16()), address.size() * 2)));
        }
        // Also searches for part of the host name, so a literal holding only a piece of the
        // address fails as well.
        QVERIFY(!bytes.contains("www.vizezuv"));
    }
};

QTEST_MAIN(WebPagesTest)
#include "web_pages_test.moc"
