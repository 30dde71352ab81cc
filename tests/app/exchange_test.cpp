// The group menus, the clipboard and the workbook export and import, driven through the real
// menus and boxes of the main window; the file dialogs and notices are answered by a script.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "gui_test_support.h"

using Texts = std::vector<std::string>;

using namespace vz::test;

// Exported and hand-made files are written to and read from the temporary folder, which lives as
// long as the test object.
class ExchangeTest : public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    // Right-clicks a box or heading and clicks an item of the menu that pops up.
    void useMenu(QWidget* target, const QString& menu_name, const QString& item_name) {
        // The right-click lands in the middle of the target so the menu opens from inside it; the
        // item is then hit at the centre of its own geometry.
        QTest::mouseClick(target, Qt::RightButton, {}, target->rect().center());
        auto* menu = find<QMenu>(menu_name);
        QVERIFY2(menu->isVisible(), qPrintable(menu_name + " did not pop up"));
        QAction* item = find<QAction>(item_name);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // The menu must close once its item is clicked, or the next right-click would find it
        // still open.
        QVERIFY(!menu->isVisible());
    }
    void pasteInto(QWidget* target, int group, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        // Menus and items are found by object name, which keeps the internal group number 1 to 5
        // even where the visible caption shows a different number.
        useMenu(target, QStringLiteral("PM%1").arg(group), QStringLiteral("粘贴第%1组数据").arg(group));
    }
    vz::SampleList& list(int group) {
        // Groups 1 and 2 are two-group lists 0 and 1; groups 3 to 5 are ANOVA lists 0 to 2.
        return group <= 2 ? form->twoGroupLists().list(group - 1) : form->anovaList(group - 3);
    }
    Texts values(int group) {
        Texts texts = list(group).texts();
        while (!texts.empty() && texts.back().empty()) texts.pop_back();
        return texts;
    }
    QString path(const QString& name) { return dir.filePath(name); }

private slots:
    void init() { OpenMainWindow(); }
    void cleanup() {
        form.reset();
        // A busy cursor left behind by any exchange in the test would make this fail.
        QCOMPARE(QApplication::overrideCursor(), nullptr);  // the hourglass never stays
    }

    void groupMenusCarryTheirNamesAndCaptions() {
        for (int g = 1; g <= 5; ++g) {
            auto* menu = find<QMenu>(QStringLiteral("PM%1").arg(g));
            // Groups 3 to 5 belong to the three-group grid and are captioned 1 to 3, so g = 5
            // shows 3 while its object name keeps 5.
            const int shown = g <= 2 ? g : g - 2;
            QCOMPARE(menu->actions().size(), 2);
            QCOMPARE(menu->actions()[0]->objectName(), QStringLiteral("复制第%1组数据").arg(g));
            QCOMPARE(menu->actions()[0]->text(), QStringLiteral("复制第%1组数据").arg(shown));
            QCOMPARE(menu->actions()[1]->objectName(), QStringLiteral("粘贴第%1组数据").arg(g));
            QCOMPARE(menu->actions()[1]->text(), QStringLiteral("粘贴第%1组数据").arg(shown));
            // The group menus are context menus only and must not appear in the menu bar.
            QVERIFY(!form->menuBar()->actions().contains(menu->menuAction()));
        }
        QCOMPARE(find<QAction>("复制第3组数据")->text(), QStringLiteral("复制第1组数据"));
    }

    void rightClicksOpenTheGroupsMenu() {
        QTest::mouseClick(box("Text2", 3), Qt::RightButton);
        QVERIFY(find<QMenu>("PM2")->isVisible());
        find<QMenu>("PM2")->close();
        QTest::mouseClick(find("Label2(1)"), Qt::RightButton);
        QVERIFY(find<QMenu>("PM1")->isVisible());
        find<QMenu>("PM1")->close();
        QTest::mouseClick(find("Label2(0)"), Qt::RightButton);  // the row-number heading
        for (int g = 1; g <= 5; ++g) QVERIFY(!find<QMenu>(QStringLiteral("PM%1").arg(g))->isVisible());
        choose(vz::kAnova);
        QTest::mouseClick(find("Label2(6)"), Qt::RightButton);
        QVERIFY(find<QMenu>("PM5")->isVisible());
        find<QMenu>("PM5")->close();
    }

    void copyingAGroupAndPastingItIntoAnotherKeepsTheValues() {
        QLineEdit* first = box("Text1", 0);
        first->setFocus();
        // Each value is typed into whatever box has focus and then Return is pressed, so the four
        // values land in consecutive rows of group 1.
        for (const char* v : {"12.5", "-3", "0", "7"}) {
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(v));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        useMenu(box("Text1", 2), "PM1", "复制第1组数据");
        QString expected = QStringLiteral("12.5\r\n-3\r\n0\r\n7\r\n");
        // The copy writes one CRLF-ended line per list row, padding rows included; a 20-row list
        // gives the four values and then 16 more bare line ends.
        for (std::size_t k = 4; k < list(1).size(); ++k) expected += QStringLiteral("\r\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);

        useMenu(find("Label2(2)"), "PM2", "粘贴第2组数据");
        QCOMPARE(values(2), (Texts{"12.5", "-3", "0", "7"}));
        QCOMPARE(box("Text2", 1)->text(), QStringLiteral("-3"));
        // The two-sample summary of group 2 was recomputed from the pasted values.
        QCOMPARE(find<QLineEdit>("Text4(5)")->text(), QStringLiteral("4"));

        // The three-group grid: group 1 there is PM3, copied into its group 3 (PM5).
        choose(vz::kAnova);
        pasteInto(box("Text30", 0), 3, QStringLiteral("1\r\n2.25\r\n"));
        useMenu(box("Text30", 0), "PM3", "复制第3组数据");
        // The three-group text just copied is pasted through PM5 into the last group.
        pasteInto(box("Text50", 4), 5, QGuiApplication::clipboard()->text());
        QCOMPARE(values(5), (Texts{"1", "2.25"}));
        QCOMPARE(box("Text50", 1)->text(), QStringLiteral("2.25"));
    }

    void pastedTextsAreReadAsNumbers() {
        pasteInto(box("Text1", 0), 1, QStringLiteral("Group A\r\n3.50\r\n1e3\r\n12kg\r\nabc\r\n\r\n-2\r\n\r\n"));
        // Each pasted line is read as a number: 3.50 becomes 3.5, 1e3 becomes 1000, 12kg keeps its
        // leading 12, abc and the blank line give empty rows, and the leading Group A line gives
        // no row at all.
        QCOMPARE(values(1), (Texts{"3.5", "1000", "12", "", "", "-2"}));
        QCOMPARE(box("Text1", 0)->text(), QStringLiteral("3.5"));
        QCOMPARE(box("Text1", 5)->text(), QStringLiteral("-2"));
    }

    void pastingWhileScrolledShowsTheValuesFromRowOne() {
        auto* scroll = find<QScrollBar>("VS1");
        // Scrolling by 4 makes the first visible row show row number 5 before the paste.
        scroll->setValue(4);
        QCOMPARE(find<QLabel>(TwoGroupRowNumber(0))->text(), QStringLiteral("5"));
        QString text;
        for (int i = 1; i <= 30; ++i) text += QString::number(i * 1.5) + QStringLiteral("\r\n");
        pasteInto(box("Text1", 6), 1, text);
        // The paste resets the scroll to 0 so the first pasted value is visible; row k holds k x
        // 1.5, so box 9 shows 15 and row 30 holds 45.
        QCOMPARE(scroll->value(), 0);
        QCOMPARE(find<QLabel>(TwoGroupRowNumber(0))->text(), QStringLiteral("1"));
        QCOMPARE(box("Text1", 0)->text(), QStringLiteral("1.5"));
        QCOMPARE(box("Text1", 9)->text(), QStringLiteral("15"));
        QCOMPARE(values(1).size(), 30u);
        QCOMPARE(values(1)[29], std::string("45"));
        // Every row the window can reach has a list row behind it, in both groups.
        QVERIFY(scroll->maximum() >= 34);
        // Ten rows are shown at a time, so each list needs at least maximum + 10 rows for the
        // deepest scroll to have list rows behind every box.
        for (int g : {1, 2}) QVERIFY(list(g).size() >= static_cast<std::size_t>(scroll->maximum()) + 10);
        const int bottom = scroll->maximum();
        scroll->setValue(bottom);
        QTest::keyClicks(box("Text2", 9), QStringLiteral("8"));
        // Typing in the bottom visible box at the deepest scroll lands in list row bottom + 9 of
        // group 2.
        QCOMPARE(list(2).Text(static_cast<std::size_t>(bottom) + 9), std::string("8"));
    }

    void exportThenImportRoundTripsEveryExchangeMethod_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("filter");
        // Each exchange method is run with both save filters, 0 for xls and 1 for xlsx.
        for (int m : {vz::kTwoSampleT, vz::kPairedT, vz::kAnova, vz::kCorrelation})
            for (int f : {0, 1})
                QTest::newRow(qPrintable(QStringLiteral("method %1 %2").arg(m).arg(f ? "xlsx" : "xls"))) << m << f;
    }
    void exportThenImportRoundTripsEveryExchangeMethod() {
        QFETCH(int, method);
        QFETCH(int, filter);
        choose(method);
        const bool anova = method == vz::kAnova;
        const int first = anova ? 3 : 1;
        // The values test precision and sign, the empty entry in group 2 checks that a gap inside
        // a column survives, and the longest group sets the sheet to 6 rows.
        const std::vector<Texts> groups = {{"12.5", "-3.25", "0", "1000000.1234", "0.0001", "7"},
                                           {"-0.5", "2", "", "123456.789"},
                                           {"3", "1.125", "9.9999"}};
        for (int g = 0; g < (anova ? 3 : 2); ++g) {
            QString text;
            for (const std::string& v : groups[static_cast<std::size_t>(g)])
                text += QString::fromStdString(v) + QStringLiteral("\r\n");
            // Each group is pasted through its own menu: Text1 and Text2 for two groups, Text30,
            // Text40 and Text50 for the three ANOVA groups.
            pasteInto(box(anova ? (g == 0   ? "Text30"
                                   : g == 1 ? "Text40"
                                            : "Text50")
                                : (g == 0 ? "Text1" : "Text2"),
                          0),
                      first + g, text);
        }
        // The chosen name has no extension; the export adds one by filter, so the file checked is
        // groups<method>.xls or .xlsx.
        const QString chosen = path(QStringLiteral("groups%1").arg(method));
        script->saves << vz::FileChoice{chosen, filter};
        find<QAction>("导出")->trigger();
        awaitExchange();
        QCOMPARE(script->titles.last(), QStringLiteral("另存为"));
        QCOMPARE(script->filters.first(), QStringLiteral("Microsoft Excel 工作簿(*.xls)"));
        QCOMPARE(script->typed_names.last(), vz::TypedName::kGetsTypeSuffix);
        QCOMPARE(script->notices, QStringList{QStringLiteral("文件导出成功！")});
        QCOMPARE(find<QLabel>(kLastPath)->text(), chosen);
        const QString file = chosen + (filter ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
        QVERIFY(QFile::exists(file));

        choose(method);  // discards the data
        QVERIFY(values(first).empty());
        script->opens << file;
        find<QAction>("导入")->trigger();
        QCOMPARE(script->titles.last(), QStringLiteral("打开"));
        QCOMPARE(script->folders.last(), dir.path());  // the folder of the path last chosen
        // Still only the export notice, because a successful import adds none.
        QCOMPARE(script->notices.size(), 1);
        for (int g = 0; g < (anova ? 3 : 2); ++g) {
            QCOMPARE(values(first + g), groups[static_cast<std::size_t>(g)]);
            QCOMPARE(list(first + g).size(), 6u + 14u);  // the sheet's 6 rows and 14 empty ones
        }
        auto* scroll = find<QScrollBar>(anova ? "VSl1" : "VS1");
        QCOMPARE(scroll->value(), 0);
        // Ten rows are shown, so 20 list rows give a scroll maximum of 10.
        QCOMPARE(scroll->maximum(), 6 + 14 - 10);
        QCOMPARE(box(anova ? "Text30" : "Text1", 3)->text(), QStringLiteral("1000000.1234"));
    }

    void largeGroupsRoundTrip_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("rows");
        // 65,536 rows fill a whole xls sheet; 1,000,000 stays within an xlsx sheet.
        QTest::newRow("xls, its 65,536 rows") << 0 << 65'536;
        QTest::newRow("xlsx, 1,000,000 rows") << 1 << 1'000'000;
    }
    void largeGroupsRoundTrip() {
        QFETCH(int, filter);
        QFETCH(int, rows);
        Texts big(static_cast<std::size_t>(rows));
        // Values run from -500 to 499 with a fraction from 1 to 97; row 9, for instance, is
        // -491.10 before trimming.
        for (int i = 0; i < rows; ++i)
            big[static_cast<std::size_t>(i)] = std::to_string(i % 1000 - 500) + "." + std::to_string(i % 97 + 1);
        // Trailing zeros are cut, -491.10 to -491.1, because numbers come back in that shorter
        // form, as 3.50 does when pasted.
        for (std::string& v : big)
            while (v.back() == '0') v.pop_back();
        // The list is filled directly rather than through the boxes, then redrawn in the grid from
        // its first row.
        list(1).Assign(big);
        form->twoGroupGrid()->ShowReplacedList(0);
        script->saves << vz::FileChoice{path(QStringLiteral("big")), filter};
        find<QAction>("导出")->trigger();
        awaitExchange();
        QCOMPARE(script->notices, QStringList{QStringLiteral("文件导出成功！")});

        choose(vz::kTwoSampleT);
        script->opens << path(filter ? QStringLiteral("big.xlsx") : QStringLiteral("big.xls"));
        find<QAction>("导入")->trigger();
        QCOMPARE(script->notices.size(), 1);
        QCOMPARE(values(1), big);
        // Group 1's count equals the row count, so every row was read back.
        QCOMPARE(find<QLineEdit>("Text4(2)")->text(), QString::number(rows));
    }

    void anXlsExportLongerThanItsRowsWritesNothing() {
        // One row more than an xls sheet holds: the export must refuse with a notice pointing to
        // .xlsx and leave no file behind.
        list(1).Assign(Texts(65'537, "1"));
        form->twoGroupGrid()->ShowReplacedList(0);
        script->saves << vz::FileChoice{path(QStringLiteral("long")), 0};
        find<QAction>("导出")->trigger();
        awaitExchange();
        QCOMPARE(script->notices.size(), 1);
        QVERIFY(script->notices[0].contains(QStringLiteral(".xlsx")));
        QVERIFY(!QFile::exists(path(QStringLiteral("long.xls"))));
    }

    void refusedOrDamagedFilesLeaveTheDataAsItWas() {
        pasteInto(box("Text1", 0), 1, QStringLiteral("4\r\n5\r\n"));
        QFile csv(path(QStringLiteral("data.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("1,2\n");
        csv.close();
        QFile text(path(QStringLiteral("text.xlsx")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a workbook\n");
        text.close();
        QFile empty(path(QStringLiteral("empty.xls")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // Four imports are queued in order: a wrong extension, text named .xlsx, an empty .xls and
        // an encrypted workbook; each gives one notice.
        script->opens << path(QStringLiteral("data.csv")) << path(QStringLiteral("text.xlsx"))
                      << path(QStringLiteral("empty.xls")) << QString::fromUtf8(VIZEZUV_TEST_DATA "/encrypted.xlsx");
        for (int i = 0; i < 4; ++i) find<QAction>("导入")->trigger();
        QCOMPARE(script->notices.size(), 4);
        QCOMPARE(script->notices[0], QStringLiteral("请打开Excel文件！"));
        QVERIFY(script->notices[1].contains(path(QStringLiteral("text.xlsx"))));
        QVERIFY(script->notices[2].contains(QStringLiteral("空")));
        QVERIFY(script->notices[3].contains(QStringLiteral("加密")));
        // Group 1 still holds 4 and 5, with a count of 2, after all four refusals.
        QCOMPARE(values(1), (Texts{"4", "5"}));
        QCOMPARE(box("Text1", 1)->text(), QStringLiteral("5"));
        QCOMPARE(find<QLineEdit>("Text4(2)")->text(), QStringLiteral("2"));
    }

    // A column marked as people mark values ("3*" in row 3, "13*" in row 13) and a header repeated
    // in rows 1 and 11, saved by gnumeric: every row is read as a pasted line is, whatever its
    // place, so both marked values count and both headers give empty rows.
    void everyImportedRowIsReadAsAPastedLine_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << QStringLiteral("annotated.xlsx");
        QTest::newRow("xls") << QStringLiteral("annotated.xls");
    }
    void everyImportedRowIsReadAsAPastedLine() {
        QFETCH(QString, file);
        script->opens << QString::fromUtf8(VIZEZUV_TEST_DATA "/") + file;
        find<QAction>("导入")->trigger();
        QVERIFY(script->notices.isEmpty());
        Texts first, second;
        for (int r = 1; r <= 20; ++r) {
            first.push_back(std::to_string(r));
            // Rows 1 and 11 of the second column hold a header and read as empty; every other row
            // r holds r.
            second.push_back(r == 1 || r == 11 ? "" : std::to_string(r));
        }
        QCOMPARE(values(1), first);
        QCOMPARE(values(2), second);
        QCOMPARE(box("Text1", 2)->text(), QStringLiteral("3"));
        QCOMPARE(box("Text2", 0)->text(), QString());
        // Group 1: n = 20, mean 10.5000 (1 to 20); group 2: the 18 values without the headers.
        QCOMPARE(find<QLineEdit>("Text4(2)")->text(), QStringLiteral("20"));
        QCOMPARE(find<QLineEdit>("Text4(0)")->text(), QStringLiteral("10.5000"));
        QCOMPARE(find<QLineEdit>("Text4(5)")->text(), QStringLiteral("18"));
        // Group 2 sums 210 - 1 - 11 = 198 over 18 values, a mean of 11.0000.
        QCOMPARE(find<QLineEdit>("Text4(3)")->text(), QStringLiteral("11.0000"));

        // The same column pasted gives the same rows.
        QString column;
        // Rows 3 and 13 carry the star mark, as in the workbook, and must paste into the same
        // values.
        for (int r = 1; r <= 20; ++r)
            column +=
                (r == 3 || r == 13 ? QStringLiteral("%1*") : QStringLiteral("%1")).arg(r) + QStringLiteral("\r\n");
        choose(vz::kTwoSampleT);
        pasteInto(box("Text1", 0), 1, column);
        QCOMPARE(values(1), first);
        QCOMPARE(find<QLineEdit>("Text4(0)")->text(), QStringLiteral("10.5000"));
    }

    void anUpperCaseExtensionIsAccepted() {
        QVERIFY(QFile::copy(QString::fromUtf8(VIZEZUV_TEST_DATA "/mixed.xlsx"), path(QStringLiteral("DATA.XLSX"))));
        script->opens << path(QStringLiteral("DATA.XLSX"));
        find<QAction>("导入")->trigger();
        QVERIFY(script->notices.isEmpty());
        QCOMPARE(list(1).Text(0), std::string("12.5"));
        // A 15-digit integer is kept whole rather than rounded, and a small negative keeps all its
        // digits.
        QCOMPARE(list(1).Text(6), std::string("123456789012345"));
        QCOMPARE(list(1).Text(9), std::string("-0.0001"));
    }

    void cancelChangesNothing() {
        find<QLabel>(kLastPath)->setText(path(QStringLiteral("earlier.xls")));
        // Nothing is queued for either dialog, so both are answered with a cancel and no notice
        // follows.
        find<QAction>("导出")->trigger();
        find<QAction>("导入")->trigger();
        QVERIFY(script->notices.isEmpty());
        QCOMPARE(find<QLabel>(kLastPath)->text(), path(QStringLiteral("earlier.xls")));
        // Both dialogs opened in the folder of the last path shown.
        QCOMPARE(script->folders, (QStringList{dir.path(), dir.path()}));
        // With no path chosen yet, or its folder gone, the dialogs open in the home folder.
        find<QLabel>(kLastPath)->setText(path(QStringLiteral("gone/x.xls")));
        find<QAction>("导入")->trigger();
        QCOMPARE(script->folders.last(), QDir::homePath());
    }
};

QTEST_MAIN(ExchangeTest)
#include "exchange_test.moc"
