// What the program remembers for the next start (in a scratch settings folder of this test): the
// folder of the file dialogs, shared by every dialog of the program, and the window's place on
// the screen. The report pane's state and the recent files are checked beside their features.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_window.h"
#include "app/report_pane.h"
#include "app/simulator_window.h"
#include "gui_test_support.h"

using namespace vz::test;

class RememberedSettingsTest : public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    // A folder of the scratch folder, made when missing.
    QString folder(const QString& name) {
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name);
    }
    // The folder each of the program's file dialogs opens in; every dialog is cancelled.
    QStringList dialogFolders() {
        script->folders.clear();
        find<QAction>("导入")->trigger();
        find<QAction>("导出")->trigger();
        form->ShowSimulator();
        QTest::mouseClick(form->simulator()->findChild<QPushButton*>(QStringLiteral("Command4")), Qt::LeftButton);
        form->SetReportShown(true);
        auto* save_report = form->reportPane()->findChild<QPushButton*>(QStringLiteral("SaveReport"));
        if (!QTest::qWaitFor([&] { return save_report->isEnabled(); })) return {};  // fails the comparison
        QTest::mouseClick(save_report, Qt::LeftButton);
        form->SetReportShown(false);
        return script->folders;
    }
    static QStringList FourTimes(const QString& folder) { return {folder, folder, folder, folder}; }

private slots:
    void init() { OpenMainWindow(); }
    void cleanup() { form.reset(); }

    void everyDialogOpensInTheFolderLastChosenInAnyOfThem() {
        // The program's own folder is not writable once installed: the home folder at first.
        QCOMPARE(dialogFolders(), FourTimes(QDir::homePath()));

        const QString workbooks = folder(QStringLiteral("workbooks"));
        QVERIFY(QFile::copy(QStringLiteral(VIZEZUV_TEST_DATA "/mixed.xlsx"), workbooks + QStringLiteral("/data.xlsx")));
        script->opens << workbooks + QStringLiteral("/data.xlsx");
        find<QAction>("导入")->trigger();
        ReopenMainWindow();
        QCOMPARE(dialogFolders(), FourTimes(workbooks));

        // A file saved by the simulator elsewhere moves every dialog there.
        const QString simulated = folder(QStringLiteral("simulated"));
        form->ShowSimulator();
        script->saves << vz::FileChoice{simulated + QStringLiteral("/sample"), 0};
        QTest::mouseClick(form->simulator()->findChild<QPushButton*>(QStringLiteral("Command4")), Qt::LeftButton);
        QVERIFY(QFile::exists(simulated + QStringLiteral("/sample.txt")));
        ReopenMainWindow();
        QCOMPARE(dialogFolders(), FourTimes(simulated));

        // A remembered folder that has gone: the home folder again.
        QVERIFY(QDir(simulated).removeRecursively());
        ReopenMainWindow();
        QCOMPARE(dialogFolders(), FourTimes(QDir::homePath()));
    }

    void theWindowOpensWhereItWasClosed() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint centred = form->pos();  // the first start
        QVERIFY(qAbs(form->frameGeometry().center().x() - screen.center().x()) <= 4);
        form->move(37, 21);
        QTRY_COMPARE(form->pos(), QPoint(37, 21));
        form->close();
        ReopenMainWindow();
        QCOMPARE(form->pos(), QPoint(37, 21));

        // Left where no screen is now (a second screen taken away): centred again.
        form->move(screen.right() + 500, 10);
        QTRY_COMPARE(form->pos(), QPoint(screen.right() + 500, 10));
        form->close();
        ReopenMainWindow();
        QCOMPARE(form->pos(), centred);
    }
};

QTEST_MAIN(RememberedSettingsTest)
#include "remembered_settings_test.moc"
