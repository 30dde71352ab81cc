// The main window driven like a user: keys typed into the real entry boxes, buttons clicked,
// captions and list rows read back.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "gui_test_support.h"

using namespace vz::test;

class MainWindowTest : public MainWindowFixture {
    Q_OBJECT

    QString rowNumber(int i) { return caption(TwoGroupRowNumber(i)); }
    void enter(QLineEdit* b) { QTest::keyClick(b, Qt::Key_Return); }

private slots:
    // QtTest calls init before and cleanup after every test slot, so each test starts from a
    // freshly opened window with the default method and empty lists.
    void init() { OpenMainWindow(); }
    void cleanup() { form.reset(); }

    // The default state: the two-sample t-test is selected. Its grid container Picture2 and its
    // method panel Picture4(0) are shown, while the ANOVA grid Picture6 is hidden. The selected
    // method's Command1 button is bold. Rows are numbered from 1, so grid row 9 is captioned 10.
    void startsWithTheTwoSampleMethod() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Vizezuv V16.0"));
        QCOMPARE(find<QLabel>(kTitle)->text(),
                 QStringLiteral("两样本均数t检验（按回车键或“↓”键输入下一个数据，按右键复制或粘贴数据）"));
        QVERIFY(find("Picture2")->isVisible());
        QVERIFY(find("Picture4(0)")->isVisible());
        QVERIFY(!find("Picture6")->isVisible());
        QVERIFY(find<QPushButton>("Command1(0)")->font().bold());
        QCOMPARE(form->centralWidget()->size(), QSize(662, 489));  // 9930 x 7335 twips
        // The list holds 15 rows, although each column shows only boxes 0 to 9. This difference
        // gives the scroll bar its range: 15 - 10 = 5.
        QCOMPARE(form->twoGroupLists().list(0).size(), 15u);
        QCOMPARE(rowNumber(9), QStringLiteral("10"));
    }

    // Each row types the keys one at a time into the first group-1 box. "shown" is the box text
    // afterwards, and "stored" is list 0 row 0. Rejected characters are dropped and a trailing
    // blank is trimmed. The full-width stop becomes a decimal point, and a leading point gets a
    // zero before it, so "-.5" becomes "-0.5".
    void typedCharactersAreFiltered_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("letter after a digit") << "1a"
                                              << "1"
                                              << "1";
        QTest::newRow("full-width stop") << "。5"
                                         << "0.5"
                                         << "0.5";
        QTest::newRow("bare point") << ".5"
                                    << "0.5"
                                    << "0.5";
        QTest::newRow("negative bare point") << "-.5"
                                             << "-0.5"
                                             << "-0.5";
        QTest::newRow("trailing blank") << "12 "
                                        << "12"
                                        << "12";
        QTest::newRow("Chinese character") << "12中"
                                           << "12"
                                           << "12";
        QTest::newRow("slash") << "1/"
                               << "1"
                               << "1";
    }
    void typedCharactersAreFiltered() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // The grid starts unscrolled, so box 0 of Text1 maps to row 0 of list 0.
        type(box("Text1", 0), keys);
        QCOMPARE(box("Text1", 0)->text(), shown);
        QCOMPARE(QString::fromUtf8(form->twoGroupLists().list(0).Text(0)), stored);
    }

    // A blank inserted before the digit with Home stays visible in the box as " 4". The list entry
    // is trimmed to "4". The box text and the stored value can therefore differ.
    void leadingBlanksStayInTheBoxButNotInTheList() {
        QLineEdit* b = box("Text1", 0);
        type(b, " ");
        QCOMPARE(b->text(), QString());  // a lone blank is a trailing blank
        type(b, "4");
        QTest::keyClick(b, Qt::Key_Home);
        type(b, " ");
        QCOMPARE(b->text(), QStringLiteral(" 4"));
        QCOMPARE(b->cursorPosition(), 2);  // the caret goes to the end after every change
        QCOMPARE(form->twoGroupLists().list(0).Text(0), std::string("4"));
    }

    // Return in a box above the last one only moves focus down. Return in box 9 scrolls by one row
    // instead: the scroll value becomes 1, the row captions become 2 to 11, and focus stays in box
    // 9.
    void enterMovesDownAndScrollsFromTheLastBox() {
        type(box("Text1", 0), "1");
        enter(box("Text1", 0));
        QVERIFY(box("Text1", 1)->hasFocus());
        box("Text1", 9)->setFocus();
        enter(box("Text1", 9));
        QCOMPARE(find<QScrollBar>("VS1")->value(), 1);
        QCOMPARE(rowNumber(0), QStringLiteral("2"));
        QCOMPARE(rowNumber(9), QStringLiteral("11"));
        QVERIFY(box("Text1", 9)->hasFocus());
        QCOMPARE(box("Text1", 0)->text(), QString());  // row 2 is empty; row 1 scrolled away
    }

    // With the scroll value at 2, box 9 shows list row 2 + 9 = 11. Typing there grows both lists
    // from 15 to 16 rows, and the scroll maximum becomes 16 - 10 = 6.
    void typingInTheLastBoxNearTheEndGrowsTheLists() {
        find<QScrollBar>("VS1")->setValue(2);
        type(box("Text2", 9), "8");
        QCOMPARE(find<QScrollBar>("VS1")->maximum(), 6);
        QCOMPARE(form->twoGroupLists().list(0).size(), 16u);
        QCOMPARE(form->twoGroupLists().list(1).size(), 16u);
        QCOMPARE(QString::fromUtf8(form->twoGroupLists().list(1).Text(11)), QStringLiteral("8"));
        // Scrolling back shows the stored rows again with their row numbers.
        find<QScrollBar>("VS1")->setValue(0);
        // After scrolling back to 0, box 9 shows list row 9 again, which was never filled.
        QCOMPARE(box("Text2", 9)->text(), QString());
        QCOMPARE(rowNumber(0), QStringLiteral("1"));
    }

    // Up in the first box at the top of the list neither scrolls nor changes the row numbers. In
    // lower rows it moves focus up by one box in both columns.
    void upArrowMovesUpButNotAboveTheFirstRow() {
        QTest::keyClick(box("Text1", 0), Qt::Key_Up);
        QCOMPARE(find<QScrollBar>("VS1")->value(), 0);
        QCOMPARE(rowNumber(0), QStringLiteral("1"));
        box("Text2", 3)->setFocus();
        QTest::keyClick(box("Text2", 3), Qt::Key_Up);
        QVERIFY(box("Text2", 2)->hasFocus());
        box("Text1", 3)->setFocus();
        QTest::keyClick(box("Text1", 3), Qt::Key_Up);  // group 1 moves on the key's release
        QVERIFY(box("Text1", 2)->hasFocus());
    }

    // Summary boxes 0 to 2 hold group 1's mean, SD and n. Boxes 3 and 4 hold group 2's mean and
    // SD. For 1, 2, 3 the mean is 2, the SD is sqrt((1 + 0 + 1) / 2) = 1 and n is 3.
    void twoSampleSummaryFollowsTheTypedGroup() {
        for (int i = 0; i < 3; ++i) {
            type(box("Text1", i), QString::number(i + 1));
            enter(box("Text1", i));
        }
        QCOMPARE(box("Text4", 0)->text(), QStringLiteral("2.0000"));
        QCOMPARE(box("Text4", 1)->text(), QStringLiteral("1.0000"));
        QCOMPARE(box("Text4", 2)->text(), QStringLiteral("3"));
        QCOMPARE(box("Text4", 3)->text(), QString());  // group 2 untouched
        // These values are typed without Return, so the summary follows every edit. Values near
        // one million check that a 0.1 spread survives, giving mean 1000000.2000 and SD 0.1000.
        type(box("Text2", 0), "1000000.1");
        type(box("Text2", 1), "1000000.2");
        type(box("Text2", 2), "1000000.3");
        QCOMPARE(box("Text4", 3)->text(), QStringLiteral("1000000.2000"));
        QCOMPARE(box("Text4", 4)->text(), QStringLiteral("0.1000"));
        // Clearing a box takes its row out of the summary.
        box("Text1", 2)->clear();
        QCOMPARE(box("Text4", 0)->text(), QStringLiteral("1.5000"));
        QCOMPARE(box("Text4", 2)->text(), QStringLiteral("2"));
    }

    // The method column holds the method index, container names the grid that must be the only one
    // visible, and exchange says whether import, export and the Return hint apply. Exchange is on
    // for exactly the four methods that use the Picture2 or Picture6 grids.
    void methodSwitchDiscardsEverythingAndSetsTheEntries_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("container");
        QTest::addColumn<bool>("exchange");
        QTest::newRow("two-sample t") << int(vz::kTwoSampleT) << "Picture2" << true;
        QTest::newRow("paired t") << int(vz::kPairedT) << "Picture2" << true;
        QTest::newRow("anova") << int(vz::kAnova) << "Picture6" << true;
        QTest::newRow("fourfold") << int(vz::kFourfoldChiSquare) << "Picture8" << false;
        QTest::newRow("paired chi-square") << int(vz::kPairedChiSquare) << "Picture8" << false;
        QTest::newRow("R x C") << int(vz::kRxCChiSquare) << "Picture7" << false;
        QTest::newRow("correlation") << int(vz::kCorrelation) << "Picture2" << true;
        QTest::newRow("rank sum") << int(vz::kRankSumRidit) << "Picture9" << false;
    }
    // Both grids are filled and the scroll position is moved before the switch. The test then
    // checks that the switch empties the boxes and the summary, resets scrolling to 0 with maximum
    // 5, restores 15 empty list rows and bolds only the chosen button. It also checks that only
    // the chosen method's Picture4 panel is visible.
    void methodSwitchDiscardsEverythingAndSetsTheEntries() {
        QFETCH(int, method);
        QFETCH(QString, container);
        QFETCH(bool, exchange);
        type(box("Text1", 0), "5");
        type(box("Text30", 0), "6");
        find<QScrollBar>("VS1")->setValue(3);
        choose(method);

        QCOMPARE(form->CurrentMethod(), method);
        QCOMPARE(find<QLabel>(kTitle)->text(), vz::MethodTitle(method));
        // The Return-key hint appears in the title exactly when import and export are enabled.
        QCOMPARE(find<QLabel>(kTitle)->text().contains(QStringLiteral("按回车键")), exchange);
        for (int k = 0; k < vz::kMethodCount; ++k)
            QCOMPARE(find<QPushButton>(ArrayElement("Command1", k))->font().bold(), k == method);
        for (const char* c : {"Picture2", "Picture6", "Picture7", "Picture8", "Picture9"})
            QCOMPARE(find(c)->isVisible(), container == QLatin1String(c));
        for (int k = 0; k < vz::kMethodCount; ++k)
            QCOMPARE(find(ArrayElement("Picture4", k))->isVisible(), k == method);
        QCOMPARE(box("Text1", 0)->text(), QString());
        QCOMPARE(box("Text30", 0)->text(), QString());
        QCOMPARE(box("Text4", 0)->text(), QString());
        QCOMPARE(find<QScrollBar>("VS1")->value(), 0);
        QCOMPARE(find<QScrollBar>("VS1")->maximum(), 5);
        QCOMPARE(rowNumber(0), QStringLiteral("1"));
        QCOMPARE(form->twoGroupLists().list(0).Text(0), std::string());
        QCOMPARE(form->twoGroupLists().list(0).size(), 15u);
        QCOMPARE(form->findChild<QAction*>("导入")->isEnabled(), exchange);
        QCOMPARE(form->findChild<QAction*>("导出")->isEnabled(), exchange);
        // The first typed value after a switch goes to the first list row.
        if (container == QLatin1String("Picture2")) {
            QVERIFY(box("Text1", 0)->hasFocus());
            type(box("Text1", 0), "9");
            QCOMPARE(form->twoGroupLists().list(0).Text(0), std::string("9"));
        }
    }

    // The clipboard is set to "99" so that any paste would show in the box. Ctrl+V, Shift+Insert,
    // Ctrl+X on a selection and a middle click must all leave the entry box untouched.
    void entryBoxesHaveNoClipboardOrEditMenu() {
        QLineEdit* b = box("Text1", 0);
        type(b, "12");
        QApplication::clipboard()->setText(QStringLiteral("99"));
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(b->text(), QStringLiteral("12"));
        b->selectAll();
        QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(b->text(), QStringLiteral("12"));
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);  // no undo
        QCOMPARE(b->text(), QString());
        type(b, "3");
        QTest::mouseClick(b, Qt::MiddleButton);
        QCOMPARE(b->text(), QStringLiteral("3"));
        // The context-menu request is swallowed: no edit menu appears.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(b, &menu);
        QTest::mouseClick(b, Qt::RightButton);
        // A visible menu whose first item reads "&Undo" is taken to be the standard line-edit
        // context menu.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w))
                QVERIFY2(
                    !m->isVisible() || m->actions().isEmpty() || m->actions().first()->text() != QLatin1String("&Undo"),
                    "standard edit menu shown");
        // The count boxes' summary boxes are ordinary boxes: they keep their clipboard.
        QLineEdit* summary = box("Text4", 0);
        // The box is cleared first so its text after pasting is exactly the clipboard's "99".
        summary->clear();
        summary->setFocus();
        QTest::keyClick(summary, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(summary->text(), QStringLiteral("99"));
    }

    // Last: ends the event loop.
    void exitEndsTheProgram() {
        // The zero-delay timer fires only once exec below is running the event loop. Triggering
        // the exit action earlier would leave no running loop for it to end.
        QTimer::singleShot(0, form.get(), [this] { form->findChild<QAction*>("退出")->trigger(); });
        // If the exit action does not end the loop within 5 s, this timer ends it with code 1. The
        // comparison then fails instead of the test hanging.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

// QTEST_MAIN supplies the application object and main. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
