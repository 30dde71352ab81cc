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
#include "support/worked_examples.h"

using namespace vz::test;

// The per-test init and cleanup follow the same pattern as the main window tests, so every method
// test starts from a fresh window.
class MeasurementTest : public MainWindowFixture {
    Q_OBJECT

    void erase(QLineEdit* b) {
        // Deleting with Backspace from the end goes through the box's own key handling one
        // character at a time, as a user would. end(false) moves the caret without selecting.
        b->setFocus();
        b->end(false);
        while (!b->text().isEmpty()) QTest::keyClick(b, Qt::Key_Backspace);
    }
    // Each group's values typed into its column of the two-group grid, one box per row; an empty
    // text leaves the row empty.
    void typeGroups(const QStringList& first, const QStringList& second) {
        // Group 1 is typed completely before group 2. Paired results therefore pass through states
        // where only one column holds values.
        for (int r = 0; r < first.size(); ++r) type(box(QStringLiteral("Text1(%1)").arg(r)), first[r]);
        for (int r = 0; r < second.size(); ++r) type(box(QStringLiteral("Text2(%1)").arg(r)), second[r]);
    }
    void typeSummaries(const QStringList& texts) {
        // Each of the six summary boxes is erased before typing, so the given texts replace any
        // earlier values. texts needs at least six entries.
        for (int k = 0; k < 6; ++k) {
            erase(box(QStringLiteral("Text4(%1)").arg(k)));
            type(box(QStringLiteral("Text4(%1)").arg(k)), texts[k]);
        }
    }

    // Builds the expected caption list for a cleared result: count empty strings.
    static QStringList none(int count) { return QStringList(count, QString()); }

private slots:
    void init() { OpenMainWindow(); }
    void cleanup() { form.reset(); }

    void pairedTTest_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("expected");
        for (const vz::worked::PairedTExample& e : vz::worked::kPairedT)
            QTest::newRow(e.name) << QStrings(e.first) << QStrings(e.second) << QStrings(e.captions);
    }
    // Picture4(1) is the panel of the paired t-test, whose method index is 1.
    void pairedTTest() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, expected);
        choose(vz::kPairedT);
        QVERIFY(find("Picture4(1)")->isVisible());
        typeGroups(first, second);
        QCOMPARE(captions(kPairedTCaptions), expected);
    }

    void pairedTTestFollowsEveryEditAndTheMethodSwitch() {
        choose(vz::kPairedT);
        typeGroups({"1", "2", "3"}, {"2", "4", "5"});
        // The pairs give differences 1, 2 and 2. The mean is 1.6667, the SD is 0.5774 and the
        // standard error is 0.3333, so t = 5.
        QCOMPARE(caption(kPairedTResult), QStringLiteral("t = 5.0000  p < 0.05"));
        erase(box("Text2(2)"));  // two pairs left: differences 1 and 2
        // For the differences 1 and 2: mean 1.5, SD 0.7071, t = 1.5 / (0.7071 / √2) = 3. This is
        // below the df-1 critical value 12.71, so p > 0.05.
        QCOMPARE(captions(kPairedTCaptions),
                 QStringList({"2", "1.5000", "0.7071", "12.71", "63.66", "636.6", "t = 3.0000  p > 0.05"}));
        type(box("Text2(2)"), "-");  // a lone minus sign is not a number: still two pairs
        QCOMPARE(caption(kPairedTN), QStringLiteral("2"));
        // Choosing the already selected method again still clears every result caption. The symbol
        // captions keep their fixed reading text.
        choose(vz::kPairedT);
        QCOMPARE(captions(kPairedTCaptions), none(7));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(5)")->readingText(), QStringLiteral("t0.05="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(3)")->readingText(), QStringLiteral("t0.001="));
    }

    // Replacing list 0 directly and calling ShowReplacedList must rerun the test just as typing
    // does. The resulting t of 5 matches the typed case above.
    void pairedTTestAfterAReplacedList() {
        choose(vz::kPairedT);
        typeGroups({}, {"2", "4", "5"});
        form->twoGroupLists().list(0).Assign({"1", "2", "3"});
        form->twoGroupGrid()->ShowReplacedList(0);
        QCOMPARE(caption(kPairedTResult), QStringLiteral("t = 5.0000  p < 0.05"));
    }

    void twoSampleTestFromTypedSummaries_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("expected");
        for (const vz::worked::TwoSampleTExample& e : vz::worked::kTwoSampleT)
            QTest::newRow(e.name) << QStrings(e.boxes) << QStrings(e.captions);
        // The window turns a Chinese input method's full stop into a decimal point.
        QTest::newRow("full-width stop") << QStringList{"10", "2", "10", "12。4", "2", "10"}
                                         << QStrings(vz::worked::kTwoSampleTWorked);
    }
    void twoSampleTestFromTypedSummaries() {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, expected);
        typeSummaries(boxes);
        QCOMPARE(captions(kTwoSampleCaptions), expected);
        // The box must show the converted decimal point, not the full-width stop that was typed.
        QVERIFY(!box("Text4(3)")->text().contains(QStringLiteral("。")));
    }

    void twoSampleTestRerunsOnEveryChangeOfASummaryBox() {
        typeSummaries({"10", "2", "10", "12.4", "2", "10"});
        // Without group 2's n the test is incomplete, so all four captions are emptied.
        erase(box("Text4(5)"));
        QCOMPARE(captions(kTwoSampleCaptions), none(4));
        type(box("Text4(5)"), "10");
        // t = (12.4 - 10) / sqrt(2²/10 + 2²/10) = 2.4 / 0.8944 = 2.6833.
        QCOMPARE(caption(kTwoSampleResult), QStringLiteral("t = 2.6833  p < 0.05"));
        choose(vz::kTwoSampleT);
        QCOMPARE(captions(kTwoSampleCaptions), none(4));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(0)")->value(), QString());
    }

    void twoSampleTestFromRawData() {
        // Group 1: 1..5, group 2: 4..8 (means 3 and 6, SD √2.5 each, df 8). The test works from the
        // displayed SD 1.5811, so t is 3 / 0.99998 = 3.0001 rather than exactly 3.
        typeGroups({"1", "2", "3", "4", "5"}, {"4", "5", "6", "7", "8"});
        QCOMPARE(box("Text4(0)")->text(), QStringLiteral("3.0000"));
        QCOMPARE(box("Text4(4)")->text(), QStringLiteral("1.5811"));
        // For df 8 the critical values are 2.306, 3.355 and 5.041. A t of 3.0001 passes only the
        // first, so p < 0.05.
        QCOMPARE(captions(kTwoSampleCaptions), QStringList({"2.306", "3.355", "5.041", "t = 3.0001  p < 0.05"}));
    }

    void correlation_data() {
        QTest::addColumn<QStringList>("x");
        QTest::addColumn<QStringList>("y");
        QTest::addColumn<QStringList>("expected");
        for (const vz::worked::CorrelationExample& e : vz::worked::kCorrelation)
            QTest::newRow(e.name) << QStrings(e.x) << QStrings(e.y) << QStrings(e.captions);
        // The unmatched fourth X is ignored, leaving n = 3 with Y = 2X exactly. That gives r = 1,
        // intercept 0 and slope 2.
        QTest::newRow("a trailing X without Y")
            << QStringList{"1", "2", "3", "9"} << QStringList{"2", "4", "6"}
            << QStringList{"3",          "1.0000",           "",        "12.71", "63.66", "636.6",
                           "完全正相关", "Y=0.0000+2.0000X", "+2.0000", "0.0000"};
        // With every X equal, r and the regression cannot be formed, so their captions stay empty
        // while n, the critical values and p > 0.05 are still shown.
        QTest::newRow("every X equal") << QStringList{"2", "2", "2"} << QStringList{"1", "5", "3"}
                                       << QStringList{"3", "", "", "12.71", "63.66", "636.6", "p > 0.05", "", "", ""};
        // With only two pairs no correlation result is shown at all.
        QTest::newRow("two pairs") << QStringList{"1", "2"} << QStringList{"2", "4"} << none(10);
    }
    void correlation() {
        QFETCH(QStringList, x);
        QFETCH(QStringList, y);
        QFETCH(QStringList, expected);
        choose(vz::kCorrelation);
        QVERIFY(find("Picture4(6)")->isVisible());
        typeGroups(x, y);
        QCOMPARE(captions(kCorrelationCaptions), expected);
        // The separate slope and intercept captions stay hidden in every case; the regression
        // appears only as the equation and the two values in its captions.
        QVERIFY(!find(kRegressionSlope)->isVisible());
        QVERIFY(!find(kRegressionIntercept)->isVisible());
    }

    void correlationCaptionsAndTheMethodSwitch() {
        choose(vz::kCorrelation);
        typeGroups({"1", "2", "3", "4", "5"}, {"2", "4", "5", "4", "5"});
        // For X: mean 3, Sxx 10, Sxy 6. The slope is 6 / 10 = 0.6 and the intercept is 4 - 0.6 × 3
        // = 2.2.
        QCOMPARE(caption(kRegressionEquation), QStringLiteral("Y=2.2000+0.6000X"));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(10)")->readingText(), QStringLiteral("r="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(9)")->readingText(), QStringLiteral("tr="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(8)")->readingText(), QStringLiteral("tr 0.001="));
        choose(vz::kPairedT);  // the paired test on empty lists; correlation results discarded
        QCOMPARE(captions(kCorrelationCaptions), none(10));
        QCOMPARE(captions(kPairedTCaptions), none(7));
    }
};

QTEST_MAIN(MeasurementTest)
#include "measurement_test.moc"
