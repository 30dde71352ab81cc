// 编辑 > 撤销 and 重做 driven like a user: data typed into the real boxes, then a method button, a
// paste or an import discards them; 撤销 must bring back the window exactly as it was, every box,
// caption, list row and scroll bar, and 重做 the window as the action left it.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "app/main_window.h"
#include "app/methods.h"
#include "gui_test_support.h"

using namespace vz::test;

class UndoTest : public MainWindowFixture {
    Q_OBJECT

    QAction* undo() { return find<QAction>("撤销"); }
    QAction* redo() { return find<QAction>("重做"); }

    // Everything the window shows and holds: the method, the text of every box and caption, the
    // rows of the five lists, the scroll bars, which containers and panels are shown.
    QStringList screen() {
        QStringList s{QStringLiteral("method %1").arg(form->CurrentMethod())};
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) s << e->objectName() + QLatin1Char('=') + e->text();
        const bool fourfold_shown = find("Picture8")->isVisible();
        for (QLabel* l : form->findChildren<QLabel*>()) {
            // The fourfold grid's title and headings follow the method only while the grid is shown;
            // the folder of the file dialogs is no data.
            const bool heading = l->objectName().startsWith(QStringLiteral("Label16(")) ||
                                 l->objectName().startsWith(QStringLiteral("Label17("));
            if ((!heading || fourfold_shown) && l->objectName() != kLastPath)
                s << l->objectName() + QLatin1Char('=') + l->text();
        }
        for (QScrollBar* b : form->findChildren<QScrollBar*>())
            s << QStringLiteral("%1 at %2 of %3").arg(b->objectName()).arg(b->value()).arg(b->maximum());
        for (int k = 0; k < vz::kMethodCount; ++k) {
            const QString panel = ArrayElement("Picture4", k);
            s << panel + (find(panel)->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
            s << ArrayElement("Command1", k) + (find(ArrayElement("Command1", k))->font().bold() ? " bold" : "");
        }
        for (const char* c : {"Picture2", "Picture6", "Picture7", "Picture8", "Picture9"})
            s << QLatin1String(c) + (find(QLatin1String(c))->isVisible() ? QStringLiteral(" shown") : QString());
        for (int g = 1; g <= 5; ++g) {
            const vz::SampleList& list = g <= 2 ? form->twoGroupLists().list(g - 1) : form->anovaList(g - 3);
            QStringList rows;
            for (const std::string& text : list.texts()) rows << QString::fromStdString(text);
            s << QStringLiteral("List%1: ").arg(g) + rows.join(QLatin1Char('|'));
        }
        return s;
    }

    // Types the values down a column from its first box, pressing Enter after each, so that the
    // grid scrolls past its tenth row.
    void typeDown(const char* array, const QStringList& values) {
        QLineEdit* b = box(array, 0);
        b->setFocus();
        for (const QString& v : values) {
            type(b, v);
            QTest::keyClick(b, Qt::Key_Return);
            b = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(b);
        }
    }
    void typeCells(const char* array, const QStringList& cells) {
        for (int k = 0; k < cells.size(); ++k)
            if (!cells[k].isEmpty()) type(box(array, k), cells[k]);
    }
    // Data of the kind the method takes, typed as a user types them ("1.50" stays "1.50").
    void fill(int method) {
        switch (method) {
            case vz::kTwoSampleT:
            case vz::kPairedT:
            case vz::kCorrelation:
                typeDown("Text1", {"1.50", "2", ".5", "3", "4", "5", "6", "7", "8", "9", "10", "11.25"});
                find<QScrollBar>("VS1")->setValue(0);
                typeDown("Text2", {"2", "2.5", "1", "3.75", "5"});
                break;
            case vz::kAnova:
                typeDown("Text30", {"10", "12.5", "11", "13", "9", "10", "12", "11", "10", "13", "12"});
                find<QScrollBar>("VSl1")->setValue(0);
                typeDown("Text40", {"20", "21.50", "19"});
                typeDown("Text50", {"15", "16", "14.0"});
                break;
            case vz::kFourfoldChiSquare:
            case vz::kPairedChiSquare:
                typeCells("Text11", {"12", "8", "5", "15"});
                break;
            case vz::kRxCChiSquare:
                typeCells("Text111", {"10", "20", "30", "", "15", "25", "35", "", "12", "22", "32"});
                break;
            default:
                typeCells("Text12", {"5", "10", "15", "20", "8", "12", "10", "6"});
                break;
        }
    }
    // A click on the focused widget's window away from every box: the keys then reach the window.
    void focusOutsideTheBoxes() { find<QPushButton>("Command2")->setFocus(); }

private slots:
    void init() {
        OpenMainWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void undoGivesBackWhatAMethodButtonDiscarded_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("then");
        for (int m = 0; m < vz::kMethodCount; ++m)
            QTest::newRow(qPrintable(QStringLiteral("method %1, then another").arg(m)))
                << m << (m + 3) % vz::kMethodCount;
        QTest::newRow("two-sample t, its own button again") << int(vz::kTwoSampleT) << int(vz::kTwoSampleT);
        QTest::newRow("rank sum, its own button again") << int(vz::kRankSumRidit) << int(vz::kRankSumRidit);
    }
    void undoGivesBackWhatAMethodButtonDiscarded() {
        QFETCH(int, method);
        QFETCH(int, then);
        choose(method);
        QVERIFY(!undo()->isEnabled());  // a switch with nothing entered loses nothing
        fill(method);
        const QStringList before = screen();

        choose(then);
        const QStringList emptied = screen();
        QVERIFY(emptied != before);
        QVERIFY(undo()->isEnabled());
        QVERIFY(!redo()->isEnabled());

        undo()->trigger();
        QCOMPARE(screen(), before);
        QVERIFY(!undo()->isEnabled());
        QVERIFY(redo()->isEnabled());
        redo()->trigger();
        QCOMPARE(screen(), emptied);
        undo()->trigger();
        QCOMPARE(screen(), before);
    }

    void typingGoesOnFromTheDataGivenBack() {
        choose(vz::kPairedT);
        fill(vz::kPairedT);
        const QString n = caption(kPairedTN);
        QCOMPARE(n, QStringLiteral("5"));
        choose(vz::kAnova);
        undo()->trigger();
        // The pairs are counted from the restored lists and follow typing again.
        QCOMPARE(caption(kPairedTN), n);
        type(box("Text2", 5), "7");
        QCOMPARE(caption(kPairedTN), QStringLiteral("6"));
        QCOMPARE(form->twoGroupLists().list(1).Text(5), std::string("7"));
    }

    void undoGivesBackWhatAPasteAndAnImportReplaced() {
        // A paste into an empty group is taken back too.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n"));
        find<QAction>("粘贴第1组数据")->trigger();
        QCOMPARE(form->twoGroupLists().list(0).Text(1), std::string("2"));
        undo()->trigger();
        QCOMPARE(form->twoGroupLists().list(0).Text(0), std::string());
        QCOMPARE(box("Text1", 0)->text(), QString());

        fill(vz::kTwoSampleT);
        const QStringList typed = screen();
        QGuiApplication::clipboard()->setText(QStringLiteral("7\r\n8.50\r\n9\r\n10\r\n"));  // pasted as numbers
        find<QAction>("粘贴第2组数据")->trigger();
        const QStringList pasted = screen();
        QCOMPARE(form->twoGroupLists().list(1).Text(1), std::string("8.5"));
        QVERIFY(!redo()->isEnabled());  // the new step dropped the paste undone above

        script->opens << QString::fromUtf8(VIZEZUV_TEST_DATA "/mixed.xlsx");
        find<QAction>("导入")->trigger();
        QVERIFY(script->notices.isEmpty());
        const QStringList imported = screen();
        QCOMPARE(form->twoGroupLists().list(0).Text(0), std::string("12.5"));
        // An import refused before anything was replaced is no step.
        script->opens << QString::fromUtf8(VIZEZUV_TEST_DATA "/encrypted.xlsx");
        find<QAction>("导入")->trigger();
        QCOMPARE(script->notices.size(), 1);

        undo()->trigger();
        QCOMPARE(screen(), pasted);
        undo()->trigger();
        QCOMPARE(screen(), typed);
        redo()->trigger();
        QCOMPARE(screen(), pasted);
        redo()->trigger();
        QCOMPARE(screen(), imported);
        QVERIFY(!redo()->isEnabled());
    }

    void theLastTwentyStepsAreKept() {
        const int steps = 25;
        for (int step = 0; step < steps; ++step) {
            // The focus is in Text1(0) after every switch to a method of the two-group grid.
            type(box("Text1", 0), QString::number(step));
            choose(step % 2 ? vz::kCorrelation : vz::kTwoSampleT);
        }
        for (int back = 1; back <= 20; ++back) {
            QVERIFY(undo()->isEnabled());
            undo()->trigger();
            const int step = steps - back;
            QCOMPARE(form->twoGroupLists().list(0).Text(0), std::to_string(step));
            QCOMPARE(form->CurrentMethod(), step % 2 ? int(vz::kTwoSampleT) : int(vz::kCorrelation));
            if (step % 2 == 0) QCOMPARE(caption(kRegressionEquation), QString());  // no pair yet
        }
        QVERIFY(!undo()->isEnabled());
        for (int again = 1; again <= 20; ++again) redo()->trigger();
        QVERIFY(!redo()->isEnabled());
        QCOMPARE(form->CurrentMethod(), int(vz::kTwoSampleT));
        QCOMPARE(form->twoGroupLists().list(0).Text(0), std::string());
    }

    void theKeysActOnlyOutsideTheBoxesDataAreTypedInto() {
        fill(vz::kTwoSampleT);
        const QStringList typed = screen();
        choose(vz::kAnova);
        QLineEdit* first = box("Text30", 0);
        QVERIFY(first->hasFocus());
        // In an entry box both keys do nothing: the box refuses its own undo, and the window's
        // does not act.
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->CurrentMethod(), int(vz::kAnova));
        type(first, "7");
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(first->text(), QStringLiteral("7"));
        QCOMPARE(form->CurrentMethod(), int(vz::kAnova));
        const QStringList anova = screen();

        // A count cell keeps the undo of its own typing.
        choose(vz::kFourfoldChiSquare);
        QLineEdit* cell = box("Text11", 0);
        type(cell, "12");
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(cell->text() != QStringLiteral("12"));
        QCOMPARE(form->CurrentMethod(), int(vz::kFourfoldChiSquare));
        QTest::keyClick(cell, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->CurrentMethod(), int(vz::kFourfoldChiSquare));

        // Outside the boxes the keys take back the switches and do them again.
        focusOutsideTheBoxes();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(screen(), anova);
        QVERIFY(box("Text30", 0)->hasFocus());
        QTest::keyClick(box("Text30", 0), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(screen(), anova);
        focusOutsideTheBoxes();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(screen(), typed);
        QVERIFY(box("Text1", 0)->hasFocus());
        QTest::keyClick(box("Text1", 0), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(screen(), typed);
        focusOutsideTheBoxes();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(screen(), anova);
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
