// A paste, export or import of large data runs on a worker thread: the progress dialog comes up
// only once the work has run for its delay, a cancel at any moment changes nothing and says
// nothing, and the window takes no input while a paste or an import runs; during an export it
// does, and the file holds the data as they were when the export was chosen. The large data are
// made in the test; the dialog is cancelled through its own button once it shows work done.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <chrono>
#include <functional>

#include "app/entry_grid.h"
#include "app/exchange_runner.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "exchange/workbook.h"
#include "gui_test_support.h"

using Texts = std::vector<std::string>;
using namespace std::chrono_literals;
using namespace vz::test;

namespace {

constexpr int kLargeRows = 200'000;

// Values with up to four decimals, some negative.
Texts LargeColumn(int shift) {
    Texts texts(kLargeRows);
    for (int i = 0; i < kLargeRows; ++i)
        texts[static_cast<std::size_t>(i)] =
            std::to_string((i * 7919 + shift) % 20000 - 10000) + "." + std::to_string(i % 97 + 1);
    for (std::string& t : texts)
        while (t.back() == '0') t.pop_back();
    return texts;
}

QString ClipboardLines(const Texts& texts) {
    QString text;
    for (const std::string& t : texts) text += QString::fromStdString(t) + QStringLiteral("\r\n");
    return text;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class BackgroundExchangeTest : public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;
    int dialogs_shown = 0;
    QMetaObject::Connection on_shown;

    QString path(const QString& name) { return dir.filePath(name); }
    vz::SampleList& list(int group) { return form->twoGroupLists().list(group - 1); }
    // Row `row` of a list as a string.
    static std::string rowText(const vz::SampleList& group, std::size_t row) { return std::string(group.Text(row)); }
    QAction* pasteItem(int group) { return find<QAction>(QStringLiteral("粘贴第%1组数据").arg(group)); }

    // What the user sees of the two-group grid and its panel: the rows, the boxes, the row numbers,
    // the scroll position and the summary boxes.
    struct Seen {
        Texts first, second;
        QStringList boxes;
        int scroll = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() {
        Seen s{list(1).texts(), list(2).texts(), {}, find<QScrollBar>("VS1")->value()};
        for (const char* array : {"Text1", "Text2"})
            for (int r = 0; r < 10; ++r) s.boxes << box(array, r)->text();
        for (int r = 0; r < 10; ++r) s.boxes << caption(TwoGroupRowNumber(r));
        for (int k = 0; k < 6; ++k) s.boxes << find<QLineEdit>(ArrayElement("Text4", k))->text();
        return s;
    }

    // Each time the progress dialog comes up, `act` runs with it.
    void whenDialogShown(std::function<void(QDialog*)> act) {
        disconnect(on_shown);
        on_shown = connect(form->exchangeRunner(), &vz::ExchangeRunner::progressShown, this,
                           [this, act = std::move(act)](QDialog* dialog) {
                               ++dialogs_shown;
                               act(dialog);
                           });
    }
    // The dialog's cancel button is clicked once its bar shows work done: while the work runs, or
    // at the latest when the dialog shows the finished count just before the run decides.
    void cancelOnceWorkIsDone() {
        form->SetProgressDelay(0ms);
        whenDialogShown([](QDialog* dialog) {
            auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("ExchangeProgressBar"));
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("ExchangeProgressCancel"));
            QVERIFY(bar && cancel);
            connect(bar, &QProgressBar::valueChanged, cancel, [cancel](int value) {
                if (value > 0 && cancel->isEnabled()) QTest::mouseClick(cancel, Qt::LeftButton);
            });
        });
    }
    void fillBothGroupsWithLargeColumns() {
        QGuiApplication::clipboard()->setText(ClipboardLines(LargeColumn(0)));
        pasteItem(1)->trigger();
        QGuiApplication::clipboard()->setText(ClipboardLines(LargeColumn(5)));
        pasteItem(2)->trigger();
        QCOMPARE(list(2).sums().count(), kLargeRows);
    }
    QString writeLargeWorkbook(const QString& name) {
        const Texts a = LargeColumn(11), b = LargeColumn(17);
        const std::vector<const vz::WorkbookColumn*> columns = {&a, &b};
        const QString file = path(name);
        return vz::WriteWorkbook(file.toStdString(), vz::WorkbookFormat::kXlsx, columns).ok ? file : QString();
    }

private slots:
    void init() {
        OpenMainWindow();
        dialogs_shown = 0;
    }
    void cleanup() {
        form.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);  // the busy pointer never stays
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(w->objectName() != QStringLiteral("ExchangeProgress") || !w->isVisible(), "a dialog stayed");
    }

    void theProgressDialogAppearsOnlyOnceTheWorkHasRunForItsDelay() {
        whenDialogShown([](QDialog* dialog) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("粘贴"));
            QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("ExchangeProgressText"))->text().contains("行"));
        });
        // A delay no work here comes near: the paste is done before any dialog.
        form->SetProgressDelay(1h);
        QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r\n"));
        pasteItem(1)->trigger();
        QCOMPARE(dialogs_shown, 0);
        QCOMPARE(list(1).sums().count(), 2);
        // Without a delay even a short paste shows it, and it goes when the paste is done.
        form->SetProgressDelay(0ms);
        QGuiApplication::clipboard()->setText(QStringLiteral("3\r\n4\r\n5\r\n"));
        pasteItem(1)->trigger();
        QCOMPARE(dialogs_shown, 1);
        QCOMPARE(list(1).sums().count(), 3);
        QVERIFY(script->notices.isEmpty());
    }

    void aCancelledImportLeavesEveryListAndBoxAsItWas() {
        QGuiApplication::clipboard()->setText(QStringLiteral("4\r\n5\r\n"));
        pasteItem(1)->trigger();
        QGuiApplication::clipboard()->setText(ClipboardLines(Texts(40, "2.5")));
        pasteItem(2)->trigger();
        find<QScrollBar>("VS1")->setValue(7);
        const Seen before = seen();
        const QString file = writeLargeWorkbook(QStringLiteral("large.xlsx"));
        QVERIFY(!file.isEmpty());

        cancelOnceWorkIsDone();
        script->opens << file;
        find<QAction>("导入")->trigger();
        QCOMPARE(dialogs_shown, 1);
        QVERIFY(seen() == before);
        QVERIFY(script->notices.isEmpty());

        // Not cancelled, the same file comes in whole.
        disconnect(on_shown);
        script->opens << file;
        find<QAction>("导入")->trigger();
        QCOMPARE(list(1).sums().count(), kLargeRows);
        QCOMPARE(list(1).Text(0), LargeColumn(11)[0]);
        QVERIFY(script->notices.isEmpty());
        // The import is one step of 撤销 and the cancelled one none: the first step gives back the
        // lists from before both, the next one takes back the paste into group 2.
        const auto filled = [](Texts texts) {  // the rows up to the last text
            while (!texts.empty() && texts.back().empty()) texts.pop_back();
            return texts;
        };
        find<QAction>("撤销")->trigger();
        QCOMPARE(filled(list(1).texts()), filled(before.first));
        QCOMPARE(filled(list(2).texts()), filled(before.second));
        find<QAction>("撤销")->trigger();
        QCOMPARE(filled(list(1).texts()), filled(before.first));
        QVERIFY(!list(2).rows().HasText());
    }

    void aCancelledExportLeavesNoFileAndAnExistingFileUntouched() {
        fillBothGroupsWithLargeColumns();
        const QTemporaryDir folder;  // of its own, to see every file left in it
        const QString existing = folder.filePath(QStringLiteral("kept.xlsx"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's earlier workbook");
        file.close();

        cancelOnceWorkIsDone();
        script->saves << vz::FileChoice{existing, 1} << vz::FileChoice{folder.filePath(QStringLiteral("new")), 1};
        find<QAction>("导出")->trigger();
        awaitExchange();
        find<QAction>("导出")->trigger();
        awaitExchange();
        QCOMPARE(dialogs_shown, 2);
        QVERIFY(script->notices.isEmpty());  // no success message, no failure either
        QCOMPARE(FileBytes(existing), QByteArray("the user's earlier workbook"));
        // Neither the workbook nor a temporary file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.xlsx")});
    }

    // The export writes the rows as they were when it was chosen, while the window goes on taking
    // input: typing and a method switch are taken at once, and no second import, export or paste
    // starts before it has ended; an import asked for meanwhile follows it.
    void theWindowTakesInputWhileAnExportRunsAndTheFileHoldsTheDataAsChosen() {
        fillBothGroupsWithLargeColumns();
        const QString large = writeLargeWorkbook(QStringLiteral("large.xlsx"));
        QVERIFY(!large.isEmpty());
        const QString file = path(QStringLiteral("exported.xlsx"));
        QMimeData dragged;
        dragged.setUrls({QUrl::fromLocalFile(large)});
        const auto dropAccepted = [&] {
            const QWidget* title = find<QLabel>(QStringLiteral("Label1"));
            QDragEnterEvent enter(title->mapTo(form.get(), title->rect().center()), Qt::CopyAction, &dragged,
                                  Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &enter);
            return enter.isAccepted();
        };
        QVERIFY(dropAccepted());

        form->SetProgressDelay(0ms);
        bool edited = false;
        whenDialogShown([&](QDialog* dialog) {
            if (dialog->windowTitle() != QStringLiteral("导出")) return;  // the import that follows
            QCOMPARE(dialog->windowModality(), Qt::NonModal);
            auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("ExchangeProgressBar"));
            connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
                if (value <= 0 || edited) return;
                edited = true;
                QVERIFY(form->exchangeRunner()->running());
                retype(box("Text1", 0), QStringLiteral("77"));
                QCOMPARE(rowText(list(1), 0), std::string("77"));
                QCOMPARE(find<QLineEdit>("Text4(2)")->text(), QString::number(kLargeRows));
                // None of the exchanges starts: no dialog is asked for, no data change.
                for (const char* item : {"导入", "导出"}) {
                    QVERIFY(!find<QAction>(item)->isEnabled());
                    find<QAction>(item)->trigger();
                }
                QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r\n"));
                pasteItem(1)->trigger();
                QCOMPARE(rowText(list(1), 0), std::string("77"));
                QVERIFY(!dropAccepted());
                form->ImportWorkbookFile(large);
                QCOMPARE(rowText(list(1), 0), std::string("77"));
                // A method switch discards the groups (a step of 撤销) and keeps the items disabled.
                choose(vz::kAnova);
                QVERIFY(!list(1).rows().HasText());
                QVERIFY(!find<QAction>("导出")->isEnabled());
                QVERIFY(!pasteItem(3)->isEnabled());
            });
        });
        script->saves << vz::FileChoice{file, 1} << vz::FileChoice{path(QStringLiteral("second.xlsx")), 1};
        script->opens << large;
        find<QAction>("导出")->trigger();
        awaitExchange();
        QVERIFY(edited);
        QCOMPARE(script->notices, QStringList{QStringLiteral("文件导出成功！")});
        QCOMPARE(script->saves.size(), 1);
        QCOMPARE(script->opens.size(), 1);
        QVERIFY(!QFile::exists(path(QStringLiteral("second.xlsx"))));
        const vz::ImportedSheet sheet = vz::ReadWorkbook(file.toStdString(), 2);
        QVERIFY(sheet.outcome.ok);
        QCOMPARE(sheet.used_rows, static_cast<std::size_t>(kLargeRows));
        for (std::size_t c = 0; c < 2; ++c) {
            Texts column = sheet.columns[c].Texts();
            column.resize(kLargeRows);
            QVERIFY(column == LargeColumn(c == 0 ? 0 : 5));
        }

        // The import asked for during the export follows it, into the groups of the method shown.
        QTRY_COMPARE(form->anovaList(0).sums().count(), kLargeRows);
        QCOMPARE(rowText(form->anovaList(0), 0), LargeColumn(11)[0]);
        QVERIFY(find<QAction>("导出")->isEnabled());
        QVERIFY(pasteItem(1)->isEnabled());
        // 撤销 takes back the import, then the method switch: the groups come back with the edit.
        find<QAction>("撤销")->trigger();
        find<QAction>("撤销")->trigger();
        QCOMPARE(form->CurrentMethod(), static_cast<int>(vz::kTwoSampleT));
        QCOMPARE(rowText(list(1), 0), std::string("77"));
        QCOMPARE(rowText(list(2), 1), LargeColumn(5)[1]);
    }

    void closingTheWindowDuringAnExportCancelsItAndLeavesNoFile() {
        fillBothGroupsWithLargeColumns();
        const QTemporaryDir folder;  // of its own, to see every file left in it
        form->SetProgressDelay(0ms);
        whenDialogShown([this](QDialog* dialog) {
            auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("ExchangeProgressBar"));
            connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
                if (value > 0 && form->isVisible()) QVERIFY(!form->close());
            });
        });
        script->saves << vz::FileChoice{folder.filePath(QStringLiteral("closed.xlsx")), 1};
        find<QAction>("导出")->trigger();
        awaitExchange();
        QTRY_VERIFY(!form->isVisible());
        QVERIFY(script->notices.isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void aCancelledPasteChangesNothing() {
        QGuiApplication::clipboard()->setText(QStringLiteral("4\r\n5\r\n"));
        pasteItem(1)->trigger();
        const Seen before = seen();
        QGuiApplication::clipboard()->setText(ClipboardLines(LargeColumn(3)));
        cancelOnceWorkIsDone();
        pasteItem(1)->trigger();
        pasteItem(2)->trigger();
        QCOMPARE(dialogs_shown, 2);
        QVERIFY(seen() == before);
        QVERIFY(script->notices.isEmpty());
    }

    void theWindowTakesNoInputWhileTheWorkRuns() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->SetProgressDelay(0ms);
        whenDialogShown([this](QDialog*) {
            // Typing, a method button and the window's shortcut (F9, the report pane) reach nothing
            // while the paste runs.
            QTest::keyClicks(box("Text1", 5), QStringLiteral("77"));
            QTest::mouseClick(find<QPushButton>(ArrayElement("Command1", vz::kAnova)), Qt::LeftButton);
            QTest::keyClick(form.get(), Qt::Key_F9);
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r\n3\r\n"));
        pasteItem(1)->trigger();
        QCOMPARE(dialogs_shown, 1);
        QCOMPARE(form->CurrentMethod(), static_cast<int>(vz::kTwoSampleT));
        QCOMPARE(box("Text1", 5)->text(), QString());
        QCOMPARE(list(1).sums().count(), 3);
        QVERIFY(!form->IsReportShown());
        // Afterwards the window takes input again (once the offscreen platform has caught up with
        // the dialog's coming and going, the window is active again).
        QApplication::processEvents();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        type(box("Text1", 5), QStringLiteral("7"));
        QCOMPARE(list(1).Text(5), std::string("7"));
        QTest::keyClick(form.get(), Qt::Key_F9);
        QVERIFY(form->IsReportShown());
        form->SetReportShown(false);
    }

    void closingTheWindowDuringTheWorkCancelsItAndClosesOnceItHasEnded() {
        QGuiApplication::clipboard()->setText(QStringLiteral("4\r\n5\r\n"));
        pasteItem(1)->trigger();
        form->SetProgressDelay(0ms);
        whenDialogShown([this](QDialog*) { QVERIFY(!form->close()); });
        QGuiApplication::clipboard()->setText(ClipboardLines(LargeColumn(1)));
        pasteItem(1)->trigger();
        QCOMPARE(list(1).sums().count(), 2);  // cancelled
        QVERIFY(form->isVisible());
        QTRY_VERIFY(!form->isVisible());
    }
};

QTEST_MAIN(BackgroundExchangeTest)
#include "background_exchange_test.moc"
