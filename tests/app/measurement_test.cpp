// The paired t-test, the two-sample t-test and correlation with regression driven like a user:
// values typed into the real entry boxes (or summary boxes), captions read back.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/symbol_caption.h"
#include "gui_test_support.h"

class MeasurementTest : public vz::test::MainWindowFixture {
    Q_OBJECT

    QStringList captions(const QStringList& names) {
        QStringList texts;
        for (const QString& n : names) texts << caption(n);
        return texts;
    }
    void erase(QLineEdit* b) {
        b->setFocus();
        b->end(false);
        while (!b->text().isEmpty()) QTest::keyClick(b, Qt::Key_Backspace);
    }
    // Each group's values typed into its column of the two-group grid, one box per row; an empty
    // text leaves the row empty.
    void typeGroups(const QStringList& first, const QStringList& second) {
        for (int r = 0; r < first.size(); ++r) type(box(QStringLiteral("Text1(%1)").arg(r)), first[r]);
        for (int r = 0; r < second.size(); ++r) type(box(QStringLiteral("Text2(%1)").arg(r)), second[r]);
    }
    void typeSummaries(const QStringList& texts) {
        for (int k = 0; k < 6; ++k) {
            erase(box(QStringLiteral("Text4(%1)").arg(k)));
            type(box(QStringLiteral("Text4(%1)").arg(k)), texts[k]);
        }
    }

    const QStringList pairedCaptions{"Label13(5)", "Label13(4)", "Label13(3)", "Label5(10)", "Label5(9)", "Label5(8)", "Label5(7)"};
    const QStringList twoSampleCaptions{"Label5(3)", "Label5(4)", "Label5(5)", "Label5(6)"};
    const QStringList correlationCaptions{"Label13(6)", "Label13(7)", "Label13(12)", "Label5(13)", "Label5(14)",
                                          "Label5(15)", "Label5(16)", "Label5(17)", "Label7", "Label8"};
    static QStringList none(int count) { return QStringList(count, QString()); }

private slots:
    void init() {
        OpenMainWindow();
    }
    void cleanup() { form.reset(); }

    void pairedTTest_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("expected");
        const QStringList example{"3", "1.6667", "0.5774", "4.303", "9.925", "31.60", "t = 5.0000  p < 0.05"};
        QTest::newRow("worked example") << QStringList{"1", "2", "3"} << QStringList{"2", "4", "5"} << example;
        QTest::newRow("groups swapped") << QStringList{"2", "4", "5"} << QStringList{"1", "2", "3"} << example;
        QTest::newRow("a pair with an empty side is left out")
            << QStringList{"1", "2", "7", "3"} << QStringList{"2", "4", "", "5"} << example;
        QTest::newRow("every difference the same")
            << QStringList{"1", "2", "3"} << QStringList{"2", "3", "4"} << none(7);
        QTest::newRow("one pair") << QStringList{"1"} << QStringList{"3"} << none(7);
    }
    void pairedTTest() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, expected);
        choose(1);
        QVERIFY(find("Picture4(1)")->isVisible());
        typeGroups(first, second);
        QCOMPARE(captions(pairedCaptions), expected);
    }

    void pairedTTestFollowsEveryEditAndTheMethodSwitch() {
        choose(1);
        typeGroups({"1", "2", "3"}, {"2", "4", "5"});
        QCOMPARE(caption("Label5(7)"), QStringLiteral("t = 5.0000  p < 0.05"));
        erase(box("Text2(2)"));  // two pairs left: differences 1 and 2
        QCOMPARE(captions(pairedCaptions),
                 QStringList({"2", "1.5000", "0.7071", "12.71", "63.66", "636.6", "t = 3.0000  p > 0.05"}));
        type(box("Text2(2)"), "-");  // a lone minus sign is not a number: still two pairs
        QCOMPARE(caption("Label13(5)"), QStringLiteral("2"));
        choose(1);
        QCOMPARE(captions(pairedCaptions), none(7));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(5)")->readingText(), QStringLiteral("t0.05="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(3)")->readingText(), QStringLiteral("t0.001="));
    }

    void pairedTTestAfterAReplacedList() {
        choose(1);
        typeGroups({}, {"2", "4", "5"});
        form->twoGroupLists().list(0).Assign({"1", "2", "3"});
        form->twoGroupGrid()->ShowReplacedList(0);
        QCOMPARE(caption("Label5(7)"), QStringLiteral("t = 5.0000  p < 0.05"));
    }

    void twoSampleTestFromTypedSummaries_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("expected");
        const QStringList example{"2.101", "2.878", "3.922", "t = 2.6833  p < 0.05"};
        QTest::newRow("worked example") << QStringList{"10", "2", "10", "12.4", "2", "10"} << example;
        QTest::newRow("groups swapped") << QStringList{"12.4", "2", "10", "10", "2", "10"} << example;
        QTest::newRow("full-width stop") << QStringList{"10", "2", "10", "12。4", "2", "10"} << example;
        QTest::newRow("mean of 0") << QStringList{"0", "2", "10", "2.4", "2", "10"} << example;
        QTest::newRow("equal means")
            << QStringList{"5", "2", "10", "5", "2", "10"} << QStringList{"2.101", "2.878", "3.922", "t = 0.0000  p > 0.05"};
        QTest::newRow("SD of 0") << QStringList{"10", "0", "10", "12.4", "2", "10"} << none(4);
        QTest::newRow("sizes of 1") << QStringList{"10", "2", "1", "12.4", "2", "1"} << none(4);
    }
    void twoSampleTestFromTypedSummaries() {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, expected);
        typeSummaries(boxes);
        QCOMPARE(captions(twoSampleCaptions), expected);
        QVERIFY(!box("Text4(3)")->text().contains(QStringLiteral("。")));
    }

    void twoSampleTestRerunsOnEveryChangeOfASummaryBox() {
        typeSummaries({"10", "2", "10", "12.4", "2", "10"});
        erase(box("Text4(5)"));
        QCOMPARE(captions(twoSampleCaptions), none(4));
        type(box("Text4(5)"), "10");
        QCOMPARE(caption("Label5(6)"), QStringLiteral("t = 2.6833  p < 0.05"));
        choose(0);
        QCOMPARE(captions(twoSampleCaptions), none(4));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(0)")->value(), QString());
    }

    void twoSampleTestFromRawData() {
        // Group 1: 1..5, group 2: 4..8 (means 3 and 6, SD √2.5 each, df 8). The test works from the
        // displayed SD 1.5811, so t is 3 / 0.99998 = 3.0001 rather than exactly 3.
        typeGroups({"1", "2", "3", "4", "5"}, {"4", "5", "6", "7", "8"});
        QCOMPARE(box("Text4(0)")->text(), QStringLiteral("3.0000"));
        QCOMPARE(box("Text4(4)")->text(), QStringLiteral("1.5811"));
        QCOMPARE(captions(twoSampleCaptions), QStringList({"2.306", "3.355", "5.041", "t = 3.0001  p < 0.05"}));
    }

    void correlation_data() {
        QTest::addColumn<QStringList>("x");
        QTest::addColumn<QStringList>("y");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("worked example")
            << QStringList{"1", "2", "3", "4", "5"} << QStringList{"2", "4", "5", "4", "5"}
            << QStringList{"5", "0.7746", "2.1213", "3.182", "5.841", "12.92", "p > 0.05", "Y=2.2000+0.6000X", "+0.6000", "2.2000"};
        QTest::newRow("perfect positive")
            << QStringList{"1", "2", "3"} << QStringList{"2", "4", "6"}
            << QStringList{"3", "1.0000", "", "12.71", "63.66", "636.6", "完全正相关", "Y=0.0000+2.0000X", "+2.0000", "0.0000"};
        QTest::newRow("perfect negative")
            << QStringList{"1", "2", "3"} << QStringList{"6", "4", "2"}
            << QStringList{"3", "-1.0000", "", "12.71", "63.66", "636.6", "完全负相关", "Y=8.0000-2.0000X", "-2.0000", "8.0000"};
        QTest::newRow("a trailing X without Y")
            << QStringList{"1", "2", "3", "9"} << QStringList{"2", "4", "6"}
            << QStringList{"3", "1.0000", "", "12.71", "63.66", "636.6", "完全正相关", "Y=0.0000+2.0000X", "+2.0000", "0.0000"};
        QTest::newRow("every X equal")
            << QStringList{"2", "2", "2"} << QStringList{"1", "5", "3"}
            << QStringList{"3", "", "", "12.71", "63.66", "636.6", "p > 0.05", "", "", ""};
        QTest::newRow("two pairs") << QStringList{"1", "2"} << QStringList{"2", "4"} << none(10);
    }
    void correlation() {
        QFETCH(QStringList, x);
        QFETCH(QStringList, y);
        QFETCH(QStringList, expected);
        choose(6);
        QVERIFY(find("Picture4(6)")->isVisible());
        typeGroups(x, y);
        QCOMPARE(captions(correlationCaptions), expected);
        QVERIFY(!find("Label7")->isVisible());
        QVERIFY(!find("Label8")->isVisible());
    }

    void correlationCaptionsAndTheMethodSwitch() {
        choose(6);
        typeGroups({"1", "2", "3", "4", "5"}, {"2", "4", "5", "4", "5"});
        QCOMPARE(caption("Label5(17)"), QStringLiteral("Y=2.2000+0.6000X"));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(10)")->readingText(), QStringLiteral("r="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(9)")->readingText(), QStringLiteral("tr="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(8)")->readingText(), QStringLiteral("tr 0.001="));
        choose(1);  // the paired test on empty lists; correlation results discarded
        QCOMPARE(captions(correlationCaptions), none(10));
        QCOMPARE(captions(pairedCaptions), none(7));
    }
};

QTEST_MAIN(MeasurementTest)
#include "measurement_test.moc"
