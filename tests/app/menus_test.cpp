// The menus, toolbar, buttons and about box reach their actions; web pages are checked by the
// address handed to the desktop's handler, never a browser.

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/toolbar.h"
#include "app/web_pages.h"
#include "gui_test_support.h"

// Collects every address handed to handle. The tests register it as the desktop URL handler, so
// opening a page records the address instead of starting a browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void handle(const QUrl& url) { urls << url; }
};

using namespace vz::test;

class MenusTest : public MainWindowFixture {
    Q_OBJECT
    UrlRecorder recorder;

    // Clears the record and runs act. It returns the last address opened, or an empty QUrl if
    // nothing was opened.
    QUrl lastOpened(const std::function<void()>& act) {
        recorder.urls.clear();
        act();
        return recorder.urls.isEmpty() ? QUrl() : recorder.urls.last();
    }
    void clickToolbar(int i) {
        // Toolbar items react to clicks on their Label28 area, so the click lands at the centre of
        // that area.
        QWidget* area = find(QStringLiteral("Label28(%1)").arg(i));
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    }

private slots:
    // One handler for http, https and file covers the whole test case. QDesktopServices calls the
    // handle slot by name for each of these schemes.
    void initTestCase() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "handle");
    }
    void cleanupTestCase() {
        // Removes the handlers so that no scheme still points at the recorder after the test case
        // ends.
        for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    void init() { OpenMainWindow(); }
    void cleanup() { form.reset(); }

    void menuBarMatchesTheDesign() {
        const QList<QAction*> menus = form->menuBar()->actions();
        // The described menus, with 编辑 (undo of discarded data), the report pane's 查看 and the
        // language menu between them.
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus[0]->text(), QStringLiteral("文件(&F)"));
        QCOMPARE(menus[1]->text(), QStringLiteral("编辑(&E)"));
        QCOMPARE(menus[2]->text(), QStringLiteral("查看(&V)"));
        QCOMPARE(menus[3]->text(), QStringLiteral("语言 / &Language"));
        QCOMPARE(menus[4]->text(), QStringLiteral("帮助(&H)"));
        const auto items = [](QAction* menu) {
            QStringList texts;
            for (QAction* a : menu->menu()->actions()) texts << a->objectName() + QLatin1Char(':') + a->text();
            return texts;
        };
        // The recent workbooks' submenu under the described items 导入 and 导出.
        QCOMPARE(items(menus[0]), (QStringList{"导入:从Excel导入数据", "导出:导出数据到Excel",
                                               "最近打开的文件:最近打开的文件", "fg:", "退出:退出"}));
        // The third file-menu item is the window's own recent-files submenu object, not a copy.
        QCOMPARE(menus[0]->menu()->actions()[2]->menu(), form->recentFilesMenu());
        QCOMPARE(items(menus[1]), (QStringList{"撤销:撤销", "重做:重做"}));
        QCOMPARE(items(menus[2]), (QStringList{"ShowReport:结果报告", "ShowSimulatorPlot:模拟数据直方图"}));
        QCOMPARE(items(menus[4]),
                 (QStringList{"访问作者主页:访问作者主页", "版本信息:版本信息", "医学Zivored:医学Zivored"}));
        // Index 3 is the separator, listed above as "fg:" because its text is empty.
        QVERIFY(menus[0]->menu()->actions()[3]->isSeparator());
        QCOMPARE(find<QAction>("撤销")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(find<QAction>("重做")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
        // Nothing to take back in a window just opened.
        QVERIFY(!find<QAction>("撤销")->isEnabled());
        QVERIFY(!find<QAction>("重做")->isEnabled());
        // The language menu names each language in itself; the one shown is checked, one at a time.
        QCOMPARE(items(menus[3]), (QStringList{"中文:中文", "English:English"}));
        QVERIFY(find<QAction>("中文")->isChecked());
        QVERIFY(!find<QAction>("English")->isChecked());
        QVERIFY(find<QAction>("English")->actionGroup()->isExclusive());
    }

    // The tutorial page must open the same local HTML file from the help menu, from button
    // Command4 and from toolbar item 3. Help from toolbar item 4 is a different existing file.
    // Command5 opens an https page other than the home page.
    void pagesOpenFromEveryPlace() {
        const QUrl home = lastOpened([&] { find<QAction>("访问作者主页")->trigger(); });
        QCOMPARE(home.scheme(), QStringLiteral("https"));
        QCOMPARE(home.toString(), vz::HomePageAddress());

        const QUrl tutorial = lastOpened([&] { find<QAction>("医学Zivored")->trigger(); });
        QCOMPARE(lastOpened([&] { QTest::mouseClick(find<QPushButton>("Command4"), Qt::LeftButton); }), tutorial);
        QCOMPARE(lastOpened([&] { clickToolbar(3); }), tutorial);
        QVERIFY(tutorial.isLocalFile());
        QFile page(tutorial.toLocalFile());
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("<html"));

        const QUrl help = lastOpened([&] { clickToolbar(4); });
        QVERIFY(help.isLocalFile());
        QVERIFY(help != tutorial);
        QVERIFY(QFile::exists(help.toLocalFile()));

        const QUrl recommend = lastOpened([&] { QTest::mouseClick(find<QPushButton>("Command5"), Qt::LeftButton); });
        QCOMPARE(recommend.scheme(), QStringLiteral("https"));
        QVERIFY(recommend != home);
    }

    // Toolbar items 0 and 1 trigger the menu's import and export actions exactly once each.
    void toolbarImportAndExportReachTheirMenuActions() {
        QSignalSpy imports(find<QAction>("导入"), &QAction::triggered);
        QSignalSpy exports(find<QAction>("导出"), &QAction::triggered);
        clickToolbar(0);
        clickToolbar(1);
        QCOMPARE(imports.count(), 1);
        QCOMPARE(exports.count(), 1);
    }

    void toolbarRunsItsActionOnlyOnReleaseAndLooksPressedBetween() {
        auto* item = find<vz::ToolbarItem>("Picture14(4)");
        QWidget* area = find("Label28(4)");
        recorder.urls.clear();
        // While pressed, the item looks sunken and framed but its action has not run yet.
        QTest::mousePress(area, Qt::LeftButton, {}, area->rect().center());
        QVERIFY(item->isPressed());
        QCOMPARE(item->frameShadow(), QFrame::Sunken);
        QVERIFY(item->frameShape() != QFrame::NoFrame);
        QVERIFY(recorder.urls.isEmpty());
        bool flat_when_run = false;
        // The lambda captures by reference and records whether the item was already flat when
        // activated fired.
        connect(item, &vz::ToolbarItem::activated, this,
                [&] { flat_when_run = !item->isPressed() && item->frameShape() == QFrame::NoFrame; });
        QTest::mouseRelease(area, Qt::LeftButton, {}, area->rect().center());
        QCOMPARE(recorder.urls.size(), 1);
        QVERIFY(flat_when_run);
        // Released elsewhere: flat again, nothing runs.
        QTest::mousePress(area, Qt::LeftButton, {}, area->rect().center());
        // Releasing outside the item restores its flat look without running its action, so the
        // count stays at 1.
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(-50, -50));
        QVERIFY(!item->isPressed());
        QCOMPARE(recorder.urls.size(), 1);
    }

    void exchangeEntriesFollowTheMethod() {
        for (int method : {vz::kFourfoldChiSquare, vz::kTwoSampleT, vz::kPairedChiSquare, vz::kPairedT,
                           vz::kRxCChiSquare, vz::kAnova, vz::kRankSumRidit, vz::kCorrelation}) {
            choose(method);
            // Import and export are enabled exactly for the four methods that use the data grids.
            // The tutorial item 3 stays enabled for every method.
            const bool on = method == vz::kTwoSampleT || method == vz::kPairedT || method == vz::kAnova ||
                            method == vz::kCorrelation;
            for (const char* name : {"Label15(0)", "Label15(1)", "Label28(0)", "Label28(1)"})
                QCOMPARE(find(QLatin1String(name))->isEnabled(), on);
            QCOMPARE(find<QAction>("导入")->isEnabled(), on);
            QCOMPARE(find<QAction>("导出")->isEnabled(), on);
            QVERIFY(find("Label28(3)")->isEnabled());
        }
        // A disabled toolbar item does nothing when clicked.
        choose(vz::kFourfoldChiSquare);
        QSignalSpy imports(find<QAction>("导入"), &QAction::triggered);
        clickToolbar(0);
        QCOMPARE(imports.count(), 0);
    }

    void aboutBoxIsOneInstanceWithAWorkingLink() {
        find<QAction>("版本信息")->trigger();
        auto* about = form->findChild<vz::AboutBox*>("Form3");
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("版本信息"));
        auto* product = about->findChild<QLabel*>("Label2");
        QCOMPARE(product->text(), QStringLiteral("DiredadU16.0"));
        QVERIFY(product->font().bold());
        // Image2 shows the program's icon at 40 × 40, and the window itself must carry an icon.
        QCOMPARE(about->findChild<QLabel*>("Image2")->pixmap().size(), QSize(40, 40));  // the program's icon
        QVERIFY(!form->windowIcon().isNull());
        QCOMPARE(about->findChild<QLabel*>("Label5")->text(), QStringLiteral("作者主页："));
        QLabel* link = about->homeLink();
        QCOMPARE(link->text(), vz::HomePageAddress());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(!about->findChild<QLabel*>("Image2")->pixmap().isNull());
        // Clicking the blue pointing-hand link opens the same home page address as the help menu.
        QCOMPARE(lastOpened([&] { QTest::mouseClick(link, Qt::LeftButton); }).toString(), vz::HomePageAddress());
        about->close();
        find<QAction>("版本信息")->trigger();
        // Triggering the action again after closing must reuse the box, so the window still has
        // one AboutBox child.
        QCOMPARE(form->findChildren<vz::AboutBox*>().size(), 1);
    }
};

QTEST_MAIN(MenusTest)
#include "menus_test.moc"
