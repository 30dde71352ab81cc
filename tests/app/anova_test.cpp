// The analysis-of-variance method driven like a user: raw values typed into the three-group grid,
// summaries typed into the summary grid Text41, the pairwise buttons clicked, captions read back.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "app/main_window.h"
#include "app/methods.h"
#include "app/symbol_caption.h"
#include "app/twips.h"
#include "gui_test_support.h"
#include "support/worked_examples.h"

using namespace vz::test;

// Before each test, init opens a fresh main window with the ANOVA method chosen, and cleanup drops
// the form afterwards, so no typed value carries over between tests.
class AnovaTest : public MainWindowFixture {
    Q_OBJECT

    QStringList comparisonLines() { return captions(kComparisonLines); }
    // Text41 holds three groups of mean, SD and n in group order (boxes 0–2, 3–5, 6–8), as the
    // later checks of boxes 0, 1, 2 and 8 against raw values show.
    void typeSummaries(const QStringList& texts) {
        for (int k = 0; k < 9; ++k) retype(box("Text41", k), texts[k]);
    }
    // Types a group's raw values into its column, Enter after each.
    void typeGroup(const char* array, const QStringList& values) {
        for (int r = 0; r < values.size(); ++r) {
            type(box(array, r), values[r]);
            // Enter is pressed in the box just typed, as a user moving down the column does; the
            // grid's tooltip asks for Enter or ↓.
            QTest::keyClick(box(array, r), Qt::Key_Return);
        }
    }
    // Every caption of the panel that a computation writes.
    QStringList panelCaptions() {
        QStringList all;
        for (int k = 0; k < 9; ++k) all << box("Text41", k)->text();
        // Nine summary boxes, two critical values, the F line and three comparison lines make the
        // fifteen texts that the reset checks compare with QStringList(15, QString()).
        all << caption(kAnovaF05) << caption(kAnovaF01) << caption(kAnovaFLine) << comparisonLines();
        return all;
    }

    static QStringList example() { return QStrings(vz::worked::kAnovaWorkedBoxes); }
    static QStringList exampleQLines() { return QStrings(vz::worked::kQWorkedLines); }

private slots:
    void init() {
        OpenMainWindow();
        choose(vz::kAnova);
    }
    void cleanup() { form.reset(); }

    void panelShowsItsCaptionsAndButtons() {
        QVERIFY(find("Picture4(2)")->isVisible());
        QVERIFY(find("Picture6")->isVisible());
        QCOMPARE(caption("Label3(13)"), QStringLiteral("均  数  X1="));
        QCOMPARE(caption("Label4(3)"), QStringLiteral("标准差  S1="));
        QCOMPARE(caption("Label5(34)"), QStringLiteral("N3="));
        QCOMPARE(caption("Label5(33)"), QStringLiteral("结果判断："));
        QCOMPARE(find<QPushButton>(kPairwiseQButton)->text(), QStringLiteral("两两比较q检验"));
        QCOMPARE(find<QPushButton>(kPairwiseLsdTButton)->text(), QStringLiteral("两两比较LSD-t检验"));
        // The position is given in twips and converted, but the size is compared in plain pixels,
        // 89 × 18.
        QCOMPARE(box("Text41", 4)->geometry(), QRect(vz::TwipsToPixels(3600), vz::TwipsToPixels(420), 89, 18));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(19)")->readingText(), QStringLiteral("F0.05="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(18)")->readingText(), QStringLiteral("F0.01="));
        // The critical-value labels are children of the symbol captions reading F0.05= and F0.01=,
        // so each value is shown inside its caption.
        QVERIFY(find<QLabel>(kAnovaF05)->parentWidget() == find("Picture5(19)"));
        QVERIFY(find<QLabel>(kAnovaF01)->parentWidget() == find("Picture5(18)"));
        // Focus starts in the first box of group 1, so typing can begin at once.
        QVERIFY(box("Text30", 0)->hasFocus());
    }

    void fTestFollowsTheSummaryBoxes_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("f05");
        QTest::addColumn<QString>("f01");
        QTest::addColumn<QString>("fLine");
        for (const vz::worked::AnovaFExample& e : vz::worked::kAnovaF)
            QTest::newRow(e.name) << QStrings(e.boxes) << QString::fromUtf8(e.f05) << QString::fromUtf8(e.f01)
                                  << QString::fromUtf8(e.f_line);
    }
    void fTestFollowsTheSummaryBoxes() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, f05);
        QFETCH(QString, f01);
        QFETCH(QString, fLine);
        // Only the summaries are typed, with no button clicked, so the F captions must follow from
        // the typing alone.
        typeSummaries(boxes);
        QCOMPARE(caption(kAnovaF05), f05);
        QCOMPARE(caption(kAnovaF01), f01);
        QCOMPARE(caption(kAnovaFLine), fLine);
    }

    void qLinesFollowTheFTest_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("lines");
        for (const vz::worked::PairwiseExample& e : vz::worked::kPairwiseQ)
            QTest::newRow(e.name) << QStrings(e.boxes) << QStrings(e.lines);
    }
    void qLinesFollowTheFTest() {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, lines);
        typeSummaries(boxes);
        // The q lines must appear from the summaries alone, without a click on the q button.
        QCOMPARE(comparisonLines(), lines);
    }

    void lsdTReplacesTheQLinesUntilTheNextKeystroke() {
        typeSummaries(example());
        QTest::mouseClick(find<QPushButton>(kPairwiseLsdTButton), Qt::LeftButton);
        QCOMPARE(comparisonLines(), QStrings(vz::worked::kLsdTWorked.lines));
        // The LSD-t click replaces only the comparison lines; the F line keeps its value from the
        // summaries.
        QCOMPARE(caption(kAnovaFLine), QStringLiteral("F = 5.0000  p < 0.05"));
        // A keystroke in the summary grid runs the F test and the q test again.
        QLineEdit* n3 = box("Text41", 8);
        n3->setFocus();
        QTest::keyClick(n3, Qt::Key_End);
        QTest::keyClick(n3, Qt::Key_Backspace);
        // Deleting n3's last character and typing "5" ends with a 5 again; what matters is the
        // keystrokes, after which the q lines replace the LSD-t lines.
        type(n3, "5");
        QCOMPARE(comparisonLines(), exampleQLines());
        // So does the q button.
        QTest::mouseClick(find<QPushButton>(kPairwiseLsdTButton), Qt::LeftButton);
        // LSD-t is clicked first so that the q click has LSD-t lines to replace.
        QTest::mouseClick(find<QPushButton>(kPairwiseQButton), Qt::LeftButton);
        QCOMPARE(comparisonLines(), exampleQLines());
    }

    void rawValuesGiveTheSamePanelAsTheirSummaries() {
        typeGroup("Text30", {"8", "8", "10", "12", "12"});
        typeGroup("Text40", {"10", "10", "12", "14", "14"});
        // The groups give means 10, 12 and 14, SD 2 and n 5 each: between SS = 5·(4 + 0 + 4) = 40
        // over 2 df is 20, within SS = 3·16 = 48 over 12 df is 4, so F = 5.
        typeGroup("Text50", {"12", "12", "14", "16", "-", "16"});  // the lone "-" is no value
        QCOMPARE(box("Text41", 0)->text(), QStringLiteral("10.0000"));
        QCOMPARE(box("Text41", 1)->text(), QStringLiteral("2.0000"));
        QCOMPARE(box("Text41", 2)->text(), QStringLiteral("5"));
        QCOMPARE(box("Text41", 8)->text(), QStringLiteral("5"));
        const QStringList fromRawValues = panelCaptions();
        QCOMPARE(caption(kAnovaFLine), QStringLiteral("F = 5.0000  p < 0.05"));
        QCOMPARE(comparisonLines(), exampleQLines());

        choose(vz::kAnova);  // discards everything
        QCOMPARE(panelCaptions(), QStringList(15, QString()));
        typeSummaries({"10.0000", "2.0000", "5", "12.0000", "2.0000", "5", "14.0000", "2.0000", "5"});
        // Typing the three groups' summaries reproduces the raw-value panel exactly, critical
        // values and comparison lines included.
        QCOMPARE(panelCaptions(), fromRawValues);
    }

    void groupSummaryFollowsEveryEdit() {
        typeGroup("Text30", {"1", "2", "3"});
        QCOMPARE(box("Text41", 0)->text(), QStringLiteral("2.0000"));
        QCOMPARE(box("Text41", 1)->text(), QStringLiteral("1.0000"));
        // For 1, 2, 3 the mean is 2, the SD is 1 and n is 3.
        QCOMPARE(box("Text41", 2)->text(), QStringLiteral("3"));
        type(box("Text40", 0), "1.23456");
        // Summaries show four decimals, so 1.23456 reads 1.2346, and a single value shows an SD of
        // 0.0000.
        QCOMPARE(box("Text41", 3)->text(), QStringLiteral("1.2346"));
        QCOMPARE(box("Text41", 4)->text(), QStringLiteral("0.0000"));
        QCOMPARE(box("Text41", 5)->text(), QStringLiteral("1"));
        box("Text40", 0)->clear();
        QCOMPARE(box("Text41", 3)->text(), QString());
        QCOMPARE(box("Text41", 4)->text(), QStringLiteral("0.0000"));
        // After its only value is cleared, the group shows a blank mean, an SD of 0.0000 and an n
        // of 0.
        QCOMPARE(box("Text41", 5)->text(), QStringLiteral("0"));
    }

    void incompleteSummariesBlankTheLines() {
        typeSummaries(example());
        retype(box("Text41", 4), "0");  // an SD of 0
        QCOMPARE(caption(kAnovaFLine), QString());
        QCOMPARE(comparisonLines(), QStringList(3, QString()));
        // With df (2, 12) unchanged, the table values 3.89 and 6.93 stay while the F line and the
        // comparisons go blank.
        QCOMPARE(caption(kAnovaF05), QStringLiteral("3.89"));  // the critical values stay
        QCOMPARE(caption(kAnovaF01), QStringLiteral("6.93"));
        // The q button on the incomplete grid writes nothing.
        QTest::mouseClick(find<QPushButton>(kPairwiseQButton), Qt::LeftButton);
        QCOMPARE(comparisonLines(), QStringList(3, QString()));

        // Three groups of one value each: N − 3 = 0, no F.
        typeSummaries({"10", "2", "1", "12", "2", "1", "14", "2", "1"});
        QCOMPARE(caption(kAnovaFLine), QString());
        QTest::mouseClick(find<QPushButton>(kPairwiseLsdTButton), Qt::LeftButton);
        // With no within df, the LSD-t button writes nothing either.
        QCOMPARE(comparisonLines(), QStringList(3, QString()));
    }

    void withinDfBelowFiveEmptiesTheComparisonLines() {
        typeSummaries(example());
        QCOMPARE(comparisonLines(), exampleQLines());
        retype(box("Text41", 2), "3");
        retype(box("Text41", 5), "2");
        retype(box("Text41", 8), "2");  // N = 7, within df 4
        QCOMPARE(caption(kAnovaF05), QStringLiteral("6.94"));
        // For df (2, 4) the table gives 6.94 and 18.00; the F line is still written, but the
        // comparison lines need a within df of at least five.
        QCOMPARE(caption(kAnovaF01), QStringLiteral("18.00"));
        QVERIFY(caption(kAnovaFLine).startsWith(QStringLiteral("F = ")));
        QCOMPARE(comparisonLines(), QStringList(3, QString()));
        QTest::mouseClick(find<QPushButton>(kPairwiseLsdTButton), Qt::LeftButton);
        QCOMPARE(comparisonLines(), QStringList(3, QString()));
    }

    void fullWidthStopInASummaryBoxBecomesAPoint() {
        type(box("Text41", 1), QStringLiteral("1。5"));
        QCOMPARE(box("Text41", 1)->text(), QStringLiteral("1.5"));
        // The full-width stop becomes '.', and the cursor stays after the last character, at 3.
        QCOMPARE(box("Text41", 1)->cursorPosition(), 3);
        type(box("Text41", 2), QStringLiteral("5人"));  // other characters are not filtered here
        QCOMPARE(box("Text41", 2)->text(), QStringLiteral("5人"));
    }

    void methodSwitchEmptiesThePanel() {
        typeSummaries(example());
        choose(vz::kTwoSampleT);
        choose(vz::kAnova);
        // Switching to another method and back blanks all fifteen texts, even with summaries typed
        // before.
        QCOMPARE(panelCaptions(), QStringList(15, QString()));
    }

    void threeGroupGridFollowsItsLayout() {
        const struct {
            const char* array;
            int left;
            int width;
            int heading;
            const char* title;
        } columns[] = {{"Text30", 1260, 1875, 4, "第 1 组"},
                       {"Text40", 3240, 1875, 5, "第 2 组"},
                       {"Text50", 5220, 1815, 6, "第 3 组"}};
        for (const auto& c : columns) {
            QCOMPARE(caption(ArrayElement("Label2", c.heading)), QString::fromUtf8(c.title));
            for (int r = 0; r < 10; ++r) {
                QLineEdit* b = box(c.array, r);
                QCOMPARE(b->geometry(), QRect(vz::TwipsToPixels(c.left), vz::TwipsToPixels(360 + 300 * r),
                                              vz::TwipsToPixels(c.width), vz::TwipsToPixels(225)));
                QCOMPARE(b->toolTip(), QStringLiteral("按回车键或“↓”键输入下一个数据"));
            }
        }
        QCOMPARE(caption("Label2(3)"), QStringLiteral("序号"));
        QCOMPARE(find("VSl1")->geometry(),
                 QRect(vz::TwipsToPixels(7080), 0, vz::TwipsToPixels(255), vz::TwipsToPixels(3315)));
        // The bar sits at 7080 twips, just right of the third column, which ends at 5220 + 1815 =
        // 7035.
        QCOMPARE(find("Picture6")->size(), QSize(vz::TwipsToPixels(7395), vz::TwipsToPixels(3375)));
    }

    void threeGroupGridScrollsAndGrows() {
        auto* bar = find<QScrollBar>("VSl1");
        type(box("Text50", 9), "7");  // offset 0, maximum 5: no growth
        QCOMPARE(bar->maximum(), 5);
        QCOMPARE(form->anovaList(0).size(), 15u);
        bar->setValue(5);
        // At offset 5 the first box shows row 6, and the typed row 10 appears in box 9 − 5 = 4.
        QCOMPARE(caption(ThreeGroupRowNumber(0)), QStringLiteral("6"));
        QCOMPARE(box("Text50", 4)->text(), QStringLiteral("7"));  // row 10 now shows in box 4
        type(box("Text40", 9), "-.5");
        QCOMPARE(box("Text40", 9)->text(), QStringLiteral("-0.5"));
        // The maximum is the list size less the ten visible rows: 15 − 10 = 5 before and 19 − 10 =
        // 9 after this entry in row 15.
        QCOMPARE(bar->maximum(), 9);
        // All three group lists grow together, so the rows stay aligned.
        for (int g = 0; g < 3; ++g) QCOMPARE(form->anovaList(g).size(), 19u);
        QCOMPARE(form->anovaList(1).Text(14), std::string("-0.5"));
        // The up arrow reacts on the key press in every group; Enter at the last row scrolls.
        box("Text30", 3)->setFocus();
        QTest::keyPress(box("Text30", 3), Qt::Key_Up);
        // Focus moves on the key press itself; the release is then sent to the box that has focus.
        QVERIFY(box("Text30", 2)->hasFocus());
        QTest::keyRelease(box("Text30", 2), Qt::Key_Up);
        box("Text40", 9)->setFocus();
        QTest::keyClick(box("Text40", 9), Qt::Key_Return);
        QCOMPARE(bar->value(), 6);
        QCOMPARE(caption(ThreeGroupRowNumber(9)), QStringLiteral("16"));
        // Enter in the last box at offset 5 scrolls one row to offset 6, so box 9 is row 16 and
        // the −0.5 at list index 14 moves up to box 14 − 6 = 8.
        QCOMPARE(box("Text40", 8)->text(), QStringLiteral("-0.5"));
        bar->setValue(9);
        QTest::keyClick(box("Text40", 9), Qt::Key_Return);  // offset = maximum: nothing
        QCOMPARE(bar->value(), 9);
    }
};

QTEST_MAIN(AnovaTest)
#include "anova_test.moc"
