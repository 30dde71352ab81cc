// The count-data methods driven like a user: counts typed into the real boxes of the fourfold,
// R x C and graded-data grids, totals and result captions read back.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "app/symbol_caption.h"
#include "gui_test_support.h"

namespace {
const QString kFourfoldWarning = QStringLiteral("当n < 40或理论数(T)< 1时，不适合使用本法。");
}  // namespace

class CountsTest : public vz::test::MainWindowFixture {
    Q_OBJECT

    QString label(const char* array, int i) { return caption(vz::test::ArrayElement(array, i)); }
    void typeCells(const char* array, const QStringList& cells) {
        for (int k = 0; k < cells.size(); ++k)
            if (!cells[k].isEmpty()) type(box(array, k), cells[k]);
    }
    QStringList labels(const char* array, std::initializer_list<int> indexes) {
        QStringList out;
        for (int i : indexes) out << label(array, i);
        return out;
    }

private slots:
    void init() {
        OpenMainWindow();
    }
    void cleanup() { form.reset(); }

    void fourfoldTables_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("totals");  // Label18(0)..Label18(4)
        QTest::addColumn<QStringList>("theoretical");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("chiSquare");
        QTest::addColumn<QString>("judgement");
        QTest::newRow("plain formula") << QStringList{"20", "10", "15", "25"} << QStringList{"35", "35", "30", "40", "70"}
                                       << QStringList{"15.0000", "15.0000", "20.0000", "20.0000"} << "70" << "5.8333"
                                       << "p < 0.05";
        QTest::newRow("corrected formula") << QStringList{"2", "18", "10", "20"} << QStringList{"12", "38", "20", "30", "50"}
                                           << QStringList{"4.8000", "15.2000", "7.2000", "22.8000"} << "50" << "2.4168"
                                           << "p > 0.05";
        QTest::newRow("n below 40") << QStringList{"1", "9", "8", "12"} << QStringList{"9", "21", "10", "20", "30"}
                                    << QStringList{"3.0000", "7.0000", "6.0000", "14.0000"} << "30" << "1.6071"
                                    << kFourfoldWarning;
        QTest::newRow("bracket kept at zero") << QStringList{"0", "1", "1", "30"} << QStringList{"1", "31", "1", "31", "32"}
                                              << QStringList{"0.0313", "0.9688", "0.9688", "30.0312"} << "32" << "0.0000"
                                              << kFourfoldWarning;
        QTest::newRow("totals' product beyond 9.2e14") << QStringList{"3000", "3000", "3000", "3000"}
                                                       << QStringList{"6000", "6000", "6000", "6000", "12000"}
                                                       << QStringList{"3000.0000", "3000.0000", "3000.0000", "3000.0000"}
                                                       << "12000" << "0.0000" << "p > 0.05";
        QTest::newRow("n above 32767") << QStringList{"20000", "10000", "15000", "25000"}
                                       << QStringList{"35000", "35000", "30000", "40000", "70000"}
                                       << QStringList{"15000.0000", "15000.0000", "20000.0000", "20000.0000"} << "70000"
                                       << "5833.3333" << "p < 0.01";
        QTest::newRow("decimals") << QStringList{"10.5", "10", "10", "10"} << QStringList{"20.5", "20", "20.5", "20", "40.5"}
                                  << QStringList{"10.5063", "10.2500", "10.2500", "10.0000"} << "40" << "0.0059"
                                  << "p > 0.05";
    }
    void fourfoldTables() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, theoretical);
        QFETCH(QString, n);
        QFETCH(QString, chiSquare);
        QFETCH(QString, judgement);
        choose(3);
        QVERIFY(box("Text11", 0)->hasFocus());
        typeCells("Text11", cells);
        QCOMPARE(labels("Label18", {0, 1, 2, 3, 4}), totals);
        QCOMPARE(labels("Label20", {1, 2, 3, 4}), theoretical);
        QCOMPARE(label("Label20", 5), n);
        QCOMPARE(label("Label20", 6), chiSquare);
        QCOMPARE(label("Label5", 21), judgement);
        // The paired panel is not touched by the fourfold test.
        QCOMPARE(label("Label20", 7), QString());
    }

    void fourfoldCaptionsReadAsDesigned() {
        choose(3);
        QCOMPARE(find<vz::SymbolCaption>("Picture5(11)")->readingText(), QStringLiteral("χ2  0.05="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(12)")->readingText(), QStringLiteral("χ2  0.01="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(14)")->readingText(), QStringLiteral("χ2="));
        QCOMPARE(label("Label5", 20), QStringLiteral("3.84"));
        QCOMPARE(label("Label5", 19), QStringLiteral("6.63"));
        QCOMPARE(label("Label16", 0), QStringLiteral("计数资料卡方检验"));
        QCOMPARE(label("Label17", 3), QStringLiteral("试验组"));
    }

    void fourfoldResultsNeverOutliveTheirData() {
        choose(3);
        typeCells("Text11", {"20", "10", "15", "25"});
        QCOMPARE(label("Label20", 6), QStringLiteral("5.8333"));
        // A zero first row: no chi-square and no judgement from the earlier table; the warning.
        retype(box("Text11", 0), "0");
        retype(box("Text11", 1), "");
        QCOMPARE(label("Label18", 2), QStringLiteral("0"));
        QCOMPARE(label("Label20", 6), QString());
        QCOMPARE(label("Label5", 21), kFourfoldWarning);
        // Every cell emptied: no theoretical numbers either.
        retype(box("Text11", 2), "");
        retype(box("Text11", 3), "");
        QCOMPARE(labels("Label20", {1, 2, 3, 4, 5, 6}), (QStringList{"", "", "", "", "0", ""}));
        QCOMPARE(label("Label5", 21), kFourfoldWarning);
    }

    void pairedTables_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("chiSquare");
        QTest::addColumn<QString>("judgement");
        QTest::newRow("b + c below 40") << QStringList{"10", "15", "5", "20"} << "50" << "4.0500" << "p < 0.05";
        QTest::newRow("b + c of 42") << QStringList{"", "30", "12", ""} << "42" << "7.7143" << "p < 0.01";
        QTest::newRow("b = c") << QStringList{"", "3", "3", ""} << "6" << "0.1667" << "p > 0.05";
        QTest::newRow("only a and d") << QStringList{"12", "", "", "30"} << "42" << "" << "";
    }
    void pairedTables() {
        QFETCH(QStringList, cells);
        QFETCH(QString, n);
        QFETCH(QString, chiSquare);
        QFETCH(QString, judgement);
        choose(4);
        typeCells("Text11", cells);
        QCOMPARE(label("Label20", 8), n);
        QCOMPARE(label("Label20", 7), chiSquare);
        QCOMPARE(label("Label5", 23), judgement);
        QCOMPARE(label("Label20", 6), QString());  // the fourfold panel is not touched
    }

    void pairedValueGoesWithItsDiscordantPairs() {
        choose(4);
        typeCells("Text11", {"", "15", "5", ""});
        QCOMPARE(label("Label20", 7), QStringLiteral("4.0500"));
        retype(box("Text11", 1), "");
        retype(box("Text11", 2), "");
        QCOMPARE(label("Label20", 7), QString());
        QCOMPARE(label("Label5", 23), QString());
        QCOMPARE(label("Label18", 4), QStringLiteral("0"));
    }

    void headingsFollowTheMethod() {
        choose(4);
        QCOMPARE(labels("Label17", {0, 1, 2, 3, 4}),
                 (QStringList{"治疗后", "  治疗前  ", "（+）           （-）", "（+）", "（-）"}));
        QCOMPARE(label("Label16", 0), QStringLiteral("配对资料卡方检验"));
        QCOMPARE(find<QLabel>("Label1")->text(), QStringLiteral("配对资料卡方检验"));
        choose(3);
        QCOMPARE(labels("Label17", {0, 1, 3, 4}), (QStringList{"组  别", "结     果", "试验组", "对照组"}));
        QCOMPARE(label("Label16", 0), QStringLiteral("计数资料卡方检验"));
    }

    void theFourfoldGridKeepsItsTotalsUnderEveryMethod() {
        // Method 0 is selected: the hidden grid still filters and adds up, and no panel changes.
        box("Text11", 0)->setText(QStringLiteral("5x"));
        box("Text11", 3)->setText(QStringLiteral("2.5"));
        QCOMPARE(box("Text11", 0)->text(), QStringLiteral("5"));
        QCOMPARE(label("Label18", 4), QStringLiteral("7.5"));
        QCOMPARE(label("Label20", 5), QString());
        QCOMPARE(label("Label20", 8), QString());
    }

    void countBoxesFilterTheirLastCharacter_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fourfold letter") << 3 << "Text11(0)" << "12a" << "12";
        QTest::newRow("fourfold slash") << 3 << "Text11(1)" << "5/" << "5";
        QTest::newRow("fourfold minus") << 3 << "Text11(2)" << "-" << "-";
        QTest::newRow("fourfold point") << 3 << "Text11(3)" << "." << ".";
        QTest::newRow("fourfold Chinese") << 4 << "Text11(0)" << "3中" << "3";
        QTest::newRow("R x C letter") << 5 << "Text111(0)" << "12a" << "12";
        QTest::newRow("R x C blank") << 5 << "Text111(11)" << "4 " << "4";
        QTest::newRow("graded letter") << 7 << "Text12(0)" << "1a" << "1";
        QTest::newRow("graded slash") << 7 << "Text12(7)" << "1/" << "1";
        QTest::newRow("graded minus and point") << 7 << "Text12(3)" << "-." << "-.";
    }
    void countBoxesFilterTheirLastCharacter() {
        QFETCH(int, method);
        QFETCH(QString, boxName);
        QFETCH(QString, keys);
        QFETCH(QString, kept);
        choose(method);
        auto* b = find<QLineEdit>(boxName);
        type(b, keys);
        QCOMPARE(b->text(), kept);
    }

    void pastingIntoACountBoxKeepsItsNumber() {
        QApplication::clipboard()->setText(QStringLiteral("7xyz"));
        const struct {
            int method;
            const char* array;
            int index;
            const char* total;
        } boxes[] = {{3, "Text11", 0, "Label18(4)"}, {5, "Text111", 4, "Label18(9)"}, {7, "Text12", 5, "Label18(11)"}};
        for (const auto& b : boxes) {
            choose(b.method);
            QLineEdit* target = box(b.array, b.index);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(target->text(), QStringLiteral("7"));
        }
        QCOMPARE(caption("Label18(11)"), QStringLiteral("7"));
    }

    void onlyTheFourfoldGridMovesTheCaretToTheEnd() {
        choose(3);
        QLineEdit* cell = box("Text11", 0);
        type(cell, "12");
        QTest::keyClick(cell, Qt::Key_Home);
        type(cell, "3");
        QCOMPARE(cell->text(), QStringLiteral("312"));
        QCOMPARE(cell->cursorPosition(), 3);

        choose(5);
        QLineEdit* rxc = box("Text111", 0);
        type(rxc, "12");
        QTest::keyClick(rxc, Qt::Key_Home);
        type(rxc, "3");
        QCOMPARE(rxc->text(), QStringLiteral("312"));
        QCOMPARE(rxc->cursorPosition(), 1);
    }

    void rxcTables_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("totals");  // C1..C4, R1..R3, n
        QTest::addColumn<QStringList>("results");  // n, 0.05, 0.01, chi-square, judgement
        QTest::addColumn<bool>("warning");
        const QStringList none{"", "", "", "", ""};
        QTest::newRow("2 x 3") << QList<QStringList>{{"20", "30", "50"}, {"30", "20", "50"}}
                               << QStringList{"50", "50", "100", "0", "100", "100", "0", "200"}
                               << QStringList{"200", "5.99", "9.21", "4.0000", "p > 0.05"} << false;
        QTest::newRow("3 x 2") << QList<QStringList>{{"60", "40"}, {"30", "70"}, {"20", "80"}}
                               << QStringList{"110", "190", "0", "0", "100", "100", "100", "300"}
                               << QStringList{"300", "5.99", "9.21", "37.3206", "p < 0.01"} << false;
        QTest::newRow("3 x 4") << QList<QStringList>{{"40", "30", "20", "10"}, {"30", "30", "30", "10"}, {"20", "30", "40", "10"}}
                               << QStringList{"90", "90", "90", "30", "100", "100", "100", "300"}
                               << QStringList{"300", "12.59", "16.81", "13.3333", "p < 0.05"} << false;
        QTest::newRow("two small numbers allowed")
            << QList<QStringList>{{"70", "60", "63", "7"}, {"20", "20", "18", "2"}, {"10", "15", "14", "1"}}
            << QStringList{"100", "95", "95", "10", "200", "60", "40", "300"}
            << QStringList{"300", "12.59", "16.81", "1.9526", "p > 0.05"} << false;
        QTest::newRow("two small numbers in df 4") << QList<QStringList>{{"70", "60", "7"}, {"20", "20", "2"}, {"10", "15", "1"}}
                                                   << QStringList{"100", "95", "10", "0", "137", "42", "26", "205"} << none
                                                   << true;
        QTest::newRow("three small numbers") << QList<QStringList>{{"2", "10"}, {"3", "12"}, {"1", "15"}}
                                             << QStringList{"6", "37", "0", "0", "12", "15", "16", "43"} << none << true;
        QTest::newRow("middle column of 1.5") << QList<QStringList>{{"50", "2", "48"}, {"60", "1", "39"}}
                                              << QStringList{"110", "3", "87", "0", "100", "100", "0", "200"} << none
                                              << true;
        QTest::newRow("2 x 2") << QList<QStringList>{{"10", "10"}, {"10", "10"}}
                               << QStringList{"", "", "", "", "", "", "", ""} << none << false;
        QTest::newRow("one row") << QList<QStringList>{{"10", "20", "30", "40"}}
                                 << QStringList{"", "", "", "", "", "", "", ""} << none << false;
    }
    void rxcTables() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, results);
        QFETCH(bool, warning);
        choose(5);
        QVERIFY(box("Text111", 0)->hasFocus());
        for (int i = 0; i < rows.size(); ++i)
            for (int j = 0; j < rows[i].size(); ++j) type(box("Text111", 4 * i + j), rows[i][j]);
        QCOMPARE(labels("Label18", {5, 6, 7, 8, 9, 10, 12, 20}), totals);
        QCOMPARE(QStringList({label("Label20", 12), label("Label5", 37), label("Label5", 36), label("Label20", 13),
                              label("Label5", 35)}),
                 results);
        QCOMPARE(find<QLabel>("Label22")->isVisible(), warning);
        QVERIFY(!find<QLabel>("Label21(0)")->isVisible());
    }

    void rxcWarningGoesWhenTheTableChanges() {
        choose(5);
        typeCells("Text111", {"50", "2", "48", "", "60", "1", "39"});
        QVERIFY(find<QLabel>("Label22")->isVisible());
        QCOMPARE(find<QLabel>("Label22")->text(), QStringLiteral("提示：某行列中的理论数太小，不宜应用本法！"));
        QCOMPARE(label("Label21", 1), QStringLiteral("1.5"));
        type(box("Text111", 5), "0");  // 1 becomes 10
        QVERIFY(!find<QLabel>("Label22")->isVisible());
        QCOMPARE(label("Label20", 13), QStringLiteral("6.7985"));
        QCOMPARE(label("Label5", 35), QStringLiteral("p < 0.05"));
    }

    void rankSumAndRiditWorkedExample() {
        choose(7);
        QVERIFY(box("Text12", 0)->hasFocus());
        typeCells("Text12", {"5", "10", "8", "2", "12", "8", "4", "1"});
        QCOMPARE(labels("Label18", {13, 11, 14, 15, 16, 17, 18}), (QStringList{"25", "25", "17", "18", "12", "3", "50"}));
        QCOMPARE(label("Label20", 9), QStringLiteral("2.0960"));
        QCOMPARE(label("Label5", 44), QStringLiteral("p < 0.05"));
        QCOMPARE(label("Label20", 10), QStringLiteral("2.0086"));
        QCOMPARE(label("Label5", 43), QStringLiteral("p < 0.05"));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(22)")->readingText(), QStringLiteral("z="));
    }

    void rankSumFailuresBlankTheResultsAndKeepTheTotals_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("totals");  // n1, n2, C1..C4, N
        QTest::newRow("control group empty") << QStringList{"5", "10", "8", "2", "", "", "", ""}
                                             << QStringList{"25", "0", "5", "10", "8", "2", "25"};
        QTest::newRow("all cases in one grade") << QStringList{"5", "", "", "", "7", "", "", ""}
                                                << QStringList{"5", "7", "12", "0", "0", "0", "12"};
        QTest::newRow("all boxes empty") << QStringList{"", "", "", "", "", "", "", ""}
                                         << QStringList{"0", "0", "0", "0", "0", "0", "0"};
    }
    void rankSumFailuresBlankTheResultsAndKeepTheTotals() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, totals);
        choose(7);
        typeCells("Text12", {"5", "10", "8", "2", "12", "8", "4", "1"});
        QCOMPARE(label("Label20", 9), QStringLiteral("2.0960"));
        for (int k = 0; k < 8; ++k) retype(box("Text12", k), cells[k]);
        QCOMPARE(labels("Label18", {13, 11, 14, 15, 16, 17, 18}), totals);
        QCOMPARE(labels("Label20", {9, 10}), (QStringList{"", ""}));
        QCOMPARE(labels("Label5", {44, 43}), (QStringList{"", ""}));
    }

    void aFourthGradeWithoutCasesShowsNoTotal() {
        choose(7);
        QCOMPARE(label("Label18", 17), QStringLiteral("0"));  // nothing computed yet
        typeCells("Text12", {"5", "10", "8", "", "12", "8", "4", ""});
        QCOMPARE(label("Label18", 17), QString());
        QCOMPARE(label("Label20", 9), QStringLiteral("2.0414"));
        QCOMPARE(label("Label20", 10), QStringLiteral("1.9356"));
        QCOMPARE(label("Label5", 43), QStringLiteral("p > 0.05"));
        type(box("Text12", 7), "1");
        QCOMPARE(label("Label18", 17), QStringLiteral("1"));
    }

    void methodSwitchEmptiesTheCountGrids() {
        choose(5);
        typeCells("Text111", {"50", "2", "48", "", "60", "1", "39"});
        QVERIFY(find<QLabel>("Label22")->isVisible());
        choose(4);
        typeCells("Text11", {"", "15", "5", ""});
        choose(7);
        typeCells("Text12", {"5", "10", "8", "2", "12", "8", "4", "1"});

        choose(3);
        QVERIFY(box("Text11", 0)->hasFocus());
        for (int k = 0; k < 4; ++k) QCOMPARE(box("Text11", k)->text(), QString());
        for (int k = 0; k < 12; ++k) QCOMPARE(box("Text111", k)->text(), QString());
        for (int k = 0; k < 8; ++k) QCOMPARE(box("Text12", k)->text(), QString());
        // Fourfold and R x C totals empty; the graded totals recomputed on the empty boxes.
        QCOMPARE(labels("Label18", {0, 1, 2, 3, 4, 5, 9, 20}), (QStringList{"", "", "", "", "", "", "", ""}));
        QCOMPARE(labels("Label18", {13, 11, 14, 17, 18}), (QStringList{"0", "0", "0", "0", "0"}));
        for (int k = 1; k <= 13; ++k)
            if (k != 11) QCOMPARE(label("Label20", k), QString());
        QCOMPARE(labels("Label5", {21, 23, 35, 37, 43, 44}), (QStringList{"", "", "", "", "", ""}));
        QVERIFY(find<QLabel>("Label22")->isHidden());
        // The switched-to method starts from the empty grid.
        typeCells("Text11", {"20", "10", "15", "25"});
        QCOMPARE(label("Label20", 6), QStringLiteral("5.8333"));
        choose(5);
        QVERIFY(box("Text111", 0)->hasFocus());
    }
};

QTEST_MAIN(CountsTest)
#include "counts_test.moc"
