// The ways to a workbook besides the 导入 dialog: a path on the command line, a file dropped on the
// window, an entry of 文件 > 最近打开的文件. Each must import as 导入 does: the same messages, and
// nothing replaced unless the whole workbook was read.

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "gui_test_support.h"

using Texts = std::vector<std::string>;

using namespace vz::test;

namespace {

// mixed.xlsx, made by gnumeric: its first two columns as the two groups receive them, every cell
// as a pasted line (a date keeps its year, a time its hour, an error value nothing).
const Texts kMixedGroup1 = {"12.5", "0", "-3", "2024", "", "7", "123456789012345", "2024", "", "-0.0001"};
const Texts kMixedGroup2 = {"", "", "", "25", "", "", "", "13"};

}  // namespace

// Each test gets a fresh window from init and loses it in cleanup, while the scratch folder lasts
// for the whole test object, so names copied by one test can still be there in the next.
class OpeningFilesTest : public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString& name) { return dir.filePath(name); }
    // A copy of a fixture under another name in the scratch folder.
    QString fixture(const char* name, const QString& as) {
        const QString target = path(as);
        // QFile::copy refuses to overwrite an existing target, and several tests and data rows
        // copy to the same name (data.xlsx, locked.xlsx), so the old copy is removed first.
        QFile::remove(target);
        // Aborts the whole run instead of failing one test.
        if (!QFile::copy(QStringLiteral(VIZEZUV_TEST_DATA "/") + QLatin1String(name), target)) qFatal("no fixture");
        return target;
    }
    Texts values(int group) {
        // Groups are counted from 1 here, lists from 0.
        Texts texts = form->twoGroupLists().list(group - 1).texts();
        while (!texts.empty() && texts.back().empty()) texts.pop_back();
        // Only trailing empty texts are dropped, so blank rows below the data do not matter, while
        // empty cells before the last value stay (kMixedGroup2 starts with three).
        return texts;
    }
    // Group 1 holds 1, 2, 3 as typed.
    void typeSomeValues() {
        // Rows 0, 1 and 2 of Text1 get "1", "2" and "3".
        for (int r = 0; r < 3; ++r) type(box("Text1", r), QString::number(r + 1));
        QCOMPARE(values(1), (Texts{"1", "2", "3"}));
    }
    // The notice 导入 shows for the file, the one the other ways must show.
    QString noticeOfImportMenu(const QString& file) {
        // Exactly one new notice is expected from the menu import.
        const qsizetype before = script->notices.size();
        // Queued as the answer the open dialog gives.
        script->opens << file;
        find<QAction>("导入")->trigger();
        // takeLast removes the notice, so later comparisons of script->notices see only what the
        // other way shows; with no new notice, or more than one, the result is "(no notice)".
        return script->notices.size() == before + 1 ? script->notices.takeLast() : QStringLiteral("(no notice)");
    }

    // A drag that enters the window over `target`'s middle, moves there and, when `drop`, is
    // dropped, through the window's own dispatch (which picks the widget that takes the drop).
    // Returns whether the window accepted the drag and, when dropped, the drop.
    bool drag(QWidget* target, const QMimeData& data, bool drop = true) {
        // Events are sent to the QWindow rather than to the widget, so Qt's own dispatch picks the
        // receiving widget as for a real drop.
        QWindow* window = form->windowHandle();
        // The point is in the form's coordinates, which the events' position is taken in.
        const QPoint at = target->mapTo(form.get(), target->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        // A drag counts as accepted only when both the enter and the move were accepted.
        bool accepted = enter.isAccepted() && move.isAccepted();
        if (drop) {
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &dropped);
            accepted = accepted && dropped.isAccepted();
        } else {
            // Without a drop, the leave event ends the drag so no drag state carries into the next
            // drag.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
        }
        // The import runs once the drop has ended.
        QCoreApplication::processEvents();
        return accepted;
    }
    // The events hold only a pointer to the data, so the caller keeps this object alive for the
    // whole drag.
    static std::unique_ptr<QMimeData> FilesData(const QList<QUrl>& urls) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        return data;
    }
    QStringList recentEntries() {
        QStringList entries;
        // Only actions named 最近打开的文件(n) are entries; anything else in the menu, such as the clear
        // action, is skipped, and each entry's data holds its path.
        for (QAction* a : form->recentFilesMenu()->actions())
            if (a->objectName().startsWith(QStringLiteral("最近打开的文件("))) entries << a->data().toString();
        return entries;
    }

private slots:
    void init() { OpenMainWindow(); }
    void cleanup() { form.reset(); }

    // --- the command line

    void argumentsAreRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<bool>("printState");
        QTest::newRow("nothing") << QStringList{} << QString() << false;
        QTest::newRow("a workbook by its full path") << QStringList{path("a.xlsx")} << path("a.xlsx") << false;
        // A bare name is resolved against the current folder, which the test sets to the scratch
        // folder, giving path("b.xls").
        QTest::newRow("a workbook beside the current folder") << QStringList{"b.xls"} << path("b.xls") << false;
        // The option comes before the file and does not count as the workbook.
        QTest::newRow("the state printed") << QStringList{"--print-state", "c.xls"} << path("c.xls") << true;
    }
    void argumentsAreRead() {
        QFETCH(QStringList, arguments);
        const QString earlier = QDir::currentPath();
        // The current folder is restored before the comparisons, so a failing QTEST, which returns
        // early, cannot leave it changed for later tests.
        QDir::setCurrent(dir.path());
        // The program name is prepended as argv[0] would be.
        const vz::StartOptions options = vz::ReadStartArguments(QStringList{"vizezuv"} + arguments);
        QDir::setCurrent(earlier);
        QTEST(options.workbook, "workbook");
        QTEST(options.print_state, "printState");
    }

    void aWorkbookOnTheCommandLineIsImportedOnceTheWindowIsShown() {
        const QString file = fixture("mixed.xlsx", QStringLiteral("data.xlsx"));
        vz::StartWithOptions(*form, vz::ReadStartArguments({"vizezuv", file}));
        // The import is deferred until the event loop runs, so QTRY_COMPARE waits for it.
        QVERIFY(values(1).empty());  // not before the event loop runs
        QTRY_COMPARE(values(1), kMixedGroup1);
        QCOMPARE(values(2), kMixedGroup2);
        QVERIFY(script->notices.isEmpty());
        QCOMPARE(box("Text1", 0)->text(), QStringLiteral("12.5"));
        QCOMPARE(box("Text4", 2)->text(),
                 QStringLiteral("8"));  // group 1's count recomputed (the two dates count as years)
        // The last-path caption shows the full imported path.
        QCOMPARE(find<QLabel>(kLastPath)->text(), file);
        QCOMPARE(recentEntries(), QStringList{file});
    }

    void aRefusedOrUnreadableWorkbookOnTheCommandLineIsToldAndTheProgramStarts_data() {
        QTest::addColumn<QString>("file");
        // The rows cover a refused name, a missing file, a locked workbook and text with a
        // workbook's extension.
        QTest::newRow("not a workbook by its name") << fixture("mixed.xlsx", QStringLiteral("data.csv"));
        QTest::newRow("no such file") << path(QStringLiteral("missing.xlsx"));
        QTest::newRow("a workbook with a password") << fixture("encrypted.xlsx", QStringLiteral("locked.xlsx"));
        QTest::newRow("text named as a workbook") << fixture("README.md", QStringLiteral("text.xls"));
    }
    void aRefusedOrUnreadableWorkbookOnTheCommandLineIsToldAndTheProgramStarts() {
        QFETCH(QString, file);
        // The menu's notice is taken first, then the window is reopened so nothing from that
        // attempt is left when the command line runs.
        const QString usual = noticeOfImportMenu(file);
        QVERIFY(!usual.isEmpty());
        ReopenMainWindow();
        vz::StartWithOptions(*form, vz::ReadStartArguments({"vizezuv", file}));
        QTRY_COMPARE(script->notices, QStringList{usual});
        // One notice only, with the usual title.
        QCOMPARE(script->notice_titles, QStringList{vz::NoticeTitle()});
        QVERIFY(values(1).empty());
        QVERIFY(recentEntries().isEmpty());
        // The window works as on any start.
        typeSomeValues();
        // Text4 row 2 shows group 1's count: 3 for the typed 1, 2, 3, where the workbook gave 8.
        QCOMPARE(box("Text4", 2)->text(), QStringLiteral("3"));
    }

    // --- drops

    void aWorkbookDroppedOnTheWindowIsImported() {
        typeSomeValues();
        // The upper-case extension shows the name check ignores case.
        const QString file = fixture("mixed.xlsx", QStringLiteral("Dropped.XLSX"));
        QVERIFY(drag(find("Label1"), *FilesData({QUrl::fromLocalFile(file)})));
        QTRY_COMPARE(values(1), kMixedGroup1);
        QCOMPARE(values(2), kMixedGroup2);
        QVERIFY(script->notices.isEmpty());
        QCOMPARE(recentEntries(), QStringList{file});

        // Anywhere outside the boxes: the picture, a result caption, the three-group grid's heading.
        choose(vz::kAnova);
        const QString xls = fixture("mixed.xls", QStringLiteral("dropped.xls"));
        QVERIFY(drag(find("Image1"), *FilesData({QUrl::fromLocalFile(xls)})));
        QTRY_COMPARE(form->anovaList(0).Text(0), std::string("12.5"));
        // The later drop is listed first.
        QCOMPARE(recentEntries(), (QStringList{xls, file}));
    }

    void boxesKeepRefusingDrops() {
        typeSomeValues();
        const auto data = FilesData({QUrl::fromLocalFile(fixture("mixed.xlsx", QStringLiteral("data.xlsx")))});
        // Only entered and moved, not dropped: even hovering over a box is refused.
        QVERIFY(!drag(box("Text1", 5), *data, false));
        QVERIFY(!drag(box("Text2", 0), *data));
        QVERIFY(!drag(box("Text4", 0), *data));  // a summary box
        QCOMPARE(values(1), (Texts{"1", "2", "3"}));
        QVERIFY(values(2).empty());
        QCOMPARE(box("Text2", 0)->text(), QString());
        QVERIFY(script->notices.isEmpty());
    }

    void onlyOneWorkbookFileIsTaken_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        const QUrl workbook = QUrl::fromLocalFile(fixture("mixed.xlsx", QStringLiteral("one.xlsx")));
        // Each row is refused: a non-workbook, two files, a non-local URL, and no URL at all.
        QTest::newRow("a text file") << QList<QUrl>{QUrl::fromLocalFile(fixture("README.md", QStringLiteral("a.txt")))};
        // Two entries are refused even though both name the same path.
        QTest::newRow("two workbooks") << QList<QUrl>{workbook, QUrl::fromLocalFile(path(QStringLiteral("one.xlsx")))};
        QTest::newRow("a workbook on the web") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/data.xlsx"))};
        QTest::newRow("no file") << QList<QUrl>{};
    }
    void onlyOneWorkbookFileIsTaken() {
        QFETCH(QList<QUrl>, urls);
        typeSomeValues();
        auto data = FilesData(urls);
        // With no URLs the data would be empty, so pasted-style text is added; it is still
        // refused.
        if (urls.isEmpty()) data->setText(QStringLiteral("12.5\n13"));
        QVERIFY(!drag(find("Label1"), *data));
        QCOMPARE(values(1), (Texts{"1", "2", "3"}));
        QVERIFY(script->notices.isEmpty());
    }

    void aDroppedWorkbookThatCannotBeReadChangesNothing() {
        typeSomeValues();
        const QString file = fixture("encrypted.xlsx", QStringLiteral("locked.xlsx"));
        const QString usual = noticeOfImportMenu(file);
        // The drop itself is accepted; only the reading fails.
        QVERIFY(drag(find("Label1"), *FilesData({QUrl::fromLocalFile(file)})));
        QTRY_COMPARE(script->notices, QStringList{usual});
        QCOMPARE(values(1), (Texts{"1", "2", "3"}));
        QVERIFY(recentEntries().isEmpty());
    }

    void theCountMethodsTakeNoWorkbook() {
        // As 导入 is disabled for them.
        choose(vz::kFourfoldChiSquare);
        // The count method has 导入 disabled, and a drop is refused the same way.
        QVERIFY(!find<QAction>("导入")->isEnabled());
        QVERIFY(!drag(find("Label1"),
                      *FilesData({QUrl::fromLocalFile(fixture("mixed.xlsx", QStringLiteral("data.xlsx")))})));
        QVERIFY(script->notices.isEmpty());
        // The recent menu is disabled along with 导入.
        QVERIFY(!form->recentFilesMenu()->menuAction()->isEnabled());
    }

    // --- recent files

    void theLastFiveWorkbooksAreListedLatestFirstAndRemembered() {
        QVERIFY(!form->recentFilesMenu()->menuAction()->isEnabled());  // nothing imported yet
        QStringList files;
        // Six distinct imports into a five-entry list, so files[0] falls off: after the loop the
        // list is 5, 4, 3, 2, 1.
        for (int k = 0; k < 6; ++k) {
            files << fixture("mixed.xlsx", QStringLiteral("data%1.xlsx").arg(k));
            script->opens << files.last();
            find<QAction>("导入")->trigger();
        }
        // Imported again: moved to the top, not listed twice.
        script->opens << files[2];
        find<QAction>("导入")->trigger();
        // Re-importing files[2] moves it from the fourth place to the top: 2, 5, 4, 3, 1.
        const QStringList expected = {files[2], files[5], files[4], files[3], files[1]};
        QCOMPARE(recentEntries(), expected);
        QVERIFY(form->recentFilesMenu()->menuAction()->isEnabled());
        const QList<QAction*> entries = form->recentFilesMenu()->actions();
        QCOMPARE(entries[0]->objectName(), QStringLiteral("最近打开的文件(0)"));
        // Entries show a mnemonic "&n " and the path with native separators.
        QCOMPARE(entries[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(files[2]));
        QCOMPARE(entries[4]->text(), QStringLiteral("&5 ") + QDir::toNativeSeparators(files[1]));

        // A new window reads the same list, so it persists past the window.
        ReopenMainWindow();
        QCOMPARE(recentEntries(), expected);
        // An entry imports its workbook, as 导入 would, and comes first.
        find<QAction>("最近打开的文件(3)")->trigger();
        QTRY_COMPARE(values(1), kMixedGroup1);
        QVERIFY(script->notices.isEmpty());
        QCOMPARE(find<QLabel>(kLastPath)->text(), files[3]);
        QCOMPARE(recentEntries(), (QStringList{files[3], files[2], files[5], files[4], files[1]}));
    }

    void aListedWorkbookThatHasGoneIsToldAndLeavesTheList() {
        const QString kept = fixture("mixed.xlsx", QStringLiteral("kept.xlsx"));
        const QString gone = fixture("mixed.xlsx", QStringLiteral("gone.xlsx"));
        for (const QString& file : {kept, gone}) {
            script->opens << file;
            find<QAction>("导入")->trigger();
        }
        // Removed after both imports, so gone is the latest entry and sits at index 0.
        QVERIFY(QFile::remove(gone));
        // Switching method drops the imported data so the typed 1, 2, 3 can be checked as
        // untouched.
        choose(vz::kTwoSampleT);  // the imported data discarded
        typeSomeValues();
        const QString usual = noticeOfImportMenu(gone);
        // Entry 0 is the removed file.
        find<QAction>("最近打开的文件(0)")->trigger();
        QTRY_COMPARE(script->notices, QStringList{usual});
        QCOMPARE(values(1), (Texts{"1", "2", "3"}));
        // The missing file leaves the list; kept stays.
        QCOMPARE(recentEntries(), QStringList{kept});
    }

    void theListCanBeCleared() {
        script->opens << fixture("mixed.xlsx", QStringLiteral("data.xlsx"));
        find<QAction>("导入")->trigger();
        QCOMPARE(recentEntries().size(), 1);
        find<QAction>("清除最近打开的文件")->trigger();
        QVERIFY(recentEntries().isEmpty());
        // An empty list also disables the menu.
        QVERIFY(!form->recentFilesMenu()->menuAction()->isEnabled());
        ReopenMainWindow();
        // The cleared list stays cleared in a new window.
        QVERIFY(recentEntries().isEmpty());
    }

    void theListFollowsTheImportMenuItem() {
        script->opens << fixture("mixed.xlsx", QStringLiteral("data.xlsx"));
        find<QAction>("导入")->trigger();
        for (int method = 0; method < vz::kMethodCount; ++method) {
            choose(method);
            // For every method the recent menu is enabled exactly when 导入 is.
            QCOMPARE(form->recentFilesMenu()->menuAction()->isEnabled(), find<QAction>("导入")->isEnabled());
        }
        choose(vz::kAnova);
        find<QAction>("最近打开的文件(0)")->trigger();
        // The three-group method takes the workbook from an entry too: the second list's row 3 is
        // "25", as kMixedGroup2[3].
        QTRY_COMPARE(form->anovaList(1).Text(3), std::string("25"));
    }
};

QTEST_MAIN(OpeningFilesTest)
#include "opening_files_test.moc"
