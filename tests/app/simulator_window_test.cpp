// The simulator window driven like a user: parameters typed, buttons clicked, the output box,
// the achieved values, the clipboard and saved files read back. The save dialog and the notices
// are answered by the scripted stand-in that records what the window asked.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/busy_bar.h"
#include "app/main_window.h"
#include "app/simulator_window.h"
#include "gui_test_support.h"

namespace {

// The busy bar, and the achieved mean and SD with their captions.
const QString kBusyBar = QStringLiteral("Label3");
// The two achieved values and their two captions, which the window shows or hides together;
// achievedShown and achievedHidden check all four.
const QStringList kAchieved = {"text4", "text5", "Label2(3)", "Label2(4)"};
const QString kAchievedMean = QStringLiteral("text4");
const QString kAchievedSd = QStringLiteral("text5");

}  // namespace

class SimulatorWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<vz::SimulatorWindow> form;
    // Shared with the ScriptedPrompts installed in init, so the test queues answers here and reads
    // back what the window asked and showed.
    std::shared_ptr<PromptScript> script;

    template <typename T = QWidget>
    T* find(const QString& name) {
        return vz::test::FindControl<T>(form.get(), name);
    }
    // Clears the box first, then sends real key presses, so the window sees the input as a user
    // would type it.
    void type(const char* box, const QString& text) {
        auto* edit = find<QLineEdit>(QLatin1String(box));
        edit->clear();
        vz::test::TypeKeys(edit, text);
    }
    // The decimals combo is set through its edit text rather than by picking an entry, so any
    // typed value can be tried; two decimals is the default.
    void fill(const QString& mean, const QString& sd, const QString& count, const QString& decimals = "2") {
        type("Text1", mean);
        type("Text2", sd);
        type("Text3", count);
        find<QComboBox>("Combo1")->setEditText(decimals);
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(QLatin1String(button)), Qt::LeftButton); }
    QString output() { return find<QPlainTextEdit>("Text6")->toPlainText(); }
    // Requires every caption and value to be visible. It is not the negation of achievedHidden: a
    // mixed state fails both checks.
    bool achievedShown() {
        for (const QString& name : kAchieved)
            if (!find<QLabel>(name)->isVisible()) return false;
        return true;
    }
    bool achievedHidden() {
        for (const QString& name : kAchieved)
            if (find<QLabel>(name)->isVisible()) return false;
        return true;
    }
    // Clicks "生成数据" and waits for the run's result to be shown.
    void generate() {
        QSignalSpy finished(form.get(), &vz::SimulatorWindow::generationFinished);
        click("Command3");
        QVERIFY(finished.count() == 1 || finished.wait(20000));
    }
    // Queues one save answer, then reads the file the window should have written, adding ".txt"
    // only when the chosen name lacks it. An unreadable file yields a marker text, so a comparison
    // reports a visible mismatch.
    QByteArray save(const QString& chosen) {
        script->saves << vz::FileChoice{chosen, 0};
        click("Command4");
        QFile file(chosen.endsWith(".txt") ? chosen : chosen + ".txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    // The scripted prompts are installed before the window is shown, so no real dialog can appear.
    // Each test function gets its own fresh window and script.
    void init() {
        vz::test::ForgetSettings();  // the save dialog remembers its folder
        form = std::make_unique<vz::SimulatorWindow>();
        script = std::make_shared<PromptScript>();
        form->SetUserPrompts(std::make_shared<ScriptedPrompts>(script));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void windowAndControlsAsDesigned() {
        QCOMPARE(form->windowTitle(), QStringLiteral("模拟正态数据生成工具"));
        // At 15 twips per pixel: 6735 / 15 = 449 and 4740 / 15 = 316.
        QCOMPARE(form->size(), QSize(449, 316));  // 6735 x 4740 twips
        QCOMPARE(find("Command3")->geometry().topLeft(), QPoint(216, 266));
        QCOMPARE(find<QPushButton>("Command10")->text(), QStringLiteral("停止"));
        QCOMPARE(find<QPushButton>("Command6")->text(), QStringLiteral("复制"));
        QCOMPARE(find<QPushButton>("Command4")->text(), QStringLiteral("保存"));
        QCOMPARE(find<QComboBox>("Combo1")->currentText(), QStringLiteral("2"));
        QCOMPARE(find<QComboBox>("Combo1")->count(), 7);
        QVERIFY(achievedHidden());
        QVERIFY(!find(kBusyBar)->isVisible());
        QCOMPARE(find<QTimer>("Timer1")->interval(), 100);
    }

    // The bar grows by 100 while the next width stays within 3015. From 2901 the next width is
    // 3001, which still fits; from 3001 it would be 3101, so the bar starts again at 1.
    void busyBarGrowsByAHundredTwipsAndStartsAgain_data() {
        QTest::addColumn<int>("width");  // twips, in a box of 3015
        QTest::addColumn<int>("next");
        QTest::newRow("first tick") << 1 << 101;
        QTest::newRow("still inside the box") << 2901 << 3001;
        QTest::newRow("wider than the box") << 3001 << 1;
    }
    void busyBarGrowsByAHundredTwipsAndStartsAgain() {
        QFETCH(int, width);
        QFETCH(int, next);
        QCOMPARE(vz::NextBusyBarWidth(width, 3015), next);
    }

    // Empty or zero values and non-numbers get the general refusal under one title. A count above
    // 1000000 and a mean below 0.01 each get their own message under 提示.
    void incompleteInputIsRefused_data() {
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("sd");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("mean 0") << "0"
                                << "5"
                                << "10"
                                << "Vizezuv"
                                << "请把数据填写完整！";
        QTest::newRow("count abc") << "50"
                                   << "5"
                                   << "abc"
                                   << "Vizezuv"
                                   << "请把数据填写完整！";
        QTest::newRow("count above a million") << "50"
                                               << "5"
                                               << "2000000"
                                               << "提示"
                                               << "例数不能超过1000000。";
        QTest::newRow("mean below one unit") << "0.001"
                                             << "5"
                                             << "10"
                                             << "提示"
                                             << "均数不能小于0.01（生成的数据都不小于0.01）。";
    }
    void incompleteInputIsRefused() {
        QFETCH(QString, mean);
        QFETCH(QString, sd);
        QFETCH(QString, count);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Pre-filled so the final comparison proves the refused click left the output box
        // untouched.
        find<QPlainTextEdit>("Text6")->setPlainText("kept");
        fill(mean, sd, count);
        click("Command3");
        QCOMPARE(script->notices.size(), 1);
        QCOMPARE(script->notice_titles[0], title);
        QCOMPARE(script->notices[0], message);
        QVERIFY(!form->IsGenerating());
        QCOMPARE(output(), QStringLiteral("kept"));  // nothing else happens
    }

    void aRunFillsTheOutputAndShowsTheAchievedValues() {
        // With one decimal, each line must be digits, a point and exactly one digit. The achieved
        // mean and SD must then read exactly 50 and 5.
        fill("50", "5", "10", "1");
        generate();
        const QStringList lines = output().split('\n');
        QCOMPARE(lines.size(), 10);
        for (const QString& line : lines) {
            QVERIFY2(QRegularExpression("^[0-9]+\\.[0-9]$").match(line).hasMatch(), qPrintable(line));
            QVERIFY(line.toDouble() > 0);
        }
        QVERIFY(achievedShown());
        QCOMPARE(find<QLabel>(kAchievedMean)->text(), QStringLiteral("50"));
        QCOMPARE(find<QLabel>(kAchievedSd)->text(), QStringLiteral("5"));
        QVERIFY(!find(kBusyBar)->isVisible());
        QVERIFY(!find<QTimer>("Timer1")->isActive());
        QVERIFY(script->notices.isEmpty());
    }

    void boundsKeepTheValuesInside() {
        // Zero decimals makes each line an integer, so toInt reads it whole. The values typed into
        // Text7 and Text8 give the range 40 to 62 that every one of the 200 lines must respect.
        fill("50", "5", "200", "0");
        type("Text7", "62");
        type("Text8", "40");
        generate();
        const QStringList lines = output().split('\n');
        QCOMPARE(lines.size(), 200);
        for (const QString& line : lines) QVERIFY(line.toInt() >= 40 && line.toInt() <= 62);
    }

    void anUnreachableRequestSaysSoAfterTheRun() {
        // A mean of 1 with SD 5 cannot be met exactly when no value may fall below 0.01. The
        // notice comes after the run, and the full output and achieved values are still shown.
        fill("1", "5", "1000", "2");
        generate();
        QCOMPARE(script->notices.size(), 1);
        QCOMPARE(script->notice_titles[0], QStringLiteral("提示"));
        QVERIFY(script->notices[0].startsWith(QStringLiteral("未能使生成数据的均数和标准差恰好等于要求")));
        QCOMPARE(output().split('\n').size(), 1000);
        QVERIFY(achievedShown());
    }

    void stopDuringALongRunEmptiesTheOutput() {
        // A million values with six decimals keeps the worker busy long enough for the stop click
        // to land mid-run. The old output is cleared as soon as the run starts.
        fill("50.000000", "5.000000", "1000000", "6");
        find<QPlainTextEdit>("Text6")->setPlainText("old output");
        click("Command3");
        QVERIFY(form->IsGenerating());
        QVERIFY(find(kBusyBar)->isVisible());
        QVERIFY(find<QTimer>("Timer1")->isActive());
        QCOMPARE(output(), QString());
        QVERIFY(!find("Command3")->isEnabled());

        click("Command10");
        QVERIFY(!form->IsGenerating());
        QCOMPARE(output(), QString());
        QVERIFY(achievedHidden());
        QVERIFY(!find<QTimer>("Timer1")->isActive());
        QVERIFY(find("Command3")->isEnabled());
        // Whatever the worker had finished before the stop is not shown afterwards.
        QCoreApplication::processEvents();
        QCOMPARE(output(), QString());
        QVERIFY(achievedHidden());

        // Copy after a stop copies an empty text.
        QGuiApplication::clipboard()->setText("something");
        click("Command6");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        // The window takes a new run afterwards.
        fill("50", "5", "10", "0");
        generate();
        QCOMPARE(output().split('\n').size(), 10);
    }

    void copyPlacesTheOutputOnTheClipboard() {
        find<QPlainTextEdit>("Text6")->setPlainText("1.23\n4.56\n7.89");
        click("Command6");
        // The box holds plain line breaks; the copy turns each one into CR LF.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.23\r\n4.56\r\n7.89"));
    }

    void savingAppendsTxtOnlyWhenMissing() {
        QTemporaryDir dir;
        find<QPlainTextEdit>("Text6")->setPlainText("1.23\n4.56\n7.89");
        // The box has no trailing break, but the file ends with CR LF after the last line.
        QCOMPARE(save(dir.filePath("data")), QByteArray("1.23\r\n4.56\r\n7.89\r\n"));
        QVERIFY(QFile::exists(dir.filePath("data.txt")));
        QCOMPARE(script->titles.last(), QStringLiteral("另存为"));
        QCOMPARE(script->filters, QStringList{QStringLiteral("文本文件(*.txt)")});
        QCOMPARE(script->typed_names.last(), vz::TypedName::kAsTyped);  // the window adds ".txt" itself
        QCOMPARE(script->notices.size(), 1);
        QCOMPARE(script->notice_titles[0], QStringLiteral("提示"));
        QCOMPARE(script->notices[0], QStringLiteral("文件保存成功！"));
        // The last-path label shows the name as chosen, without the ".txt" the window appended.
        QCOMPARE(find<QLabel>(vz::test::kLastPath)->text(), dir.filePath("data"));

        find<QPlainTextEdit>("Text6")->setPlainText("9");
        // Saving over the existing data.txt replaces its content with the new text rather than
        // appending.
        QCOMPARE(save(dir.filePath("data.txt")), QByteArray("9\r\n"));
        QVERIFY(!QFile::exists(dir.filePath("data.txt.txt")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});  // no temporary left
    }

    void savingTheOutputOfARun() {
        QTemporaryDir dir;
        // Long enough to go into the box in several slices.
        fill("50.00", "5.00", "12000", "2");
        generate();
        // 12000 lines hold 11999 breaks, because the box keeps no break after the last line.
        QCOMPARE(output().count('\n'), 11999);
        QVERIFY(!find<QPlainTextEdit>("Text6")->isReadOnly());
        const QByteArray saved = save(dir.filePath("run"));
        QCOMPARE(saved.count("\r\n"), 12000);
        QVERIFY(saved.endsWith("\r\n"));
        // CR LF pairs and bare LF counts match at 12000, so no line break was written without its
        // CR.
        QCOMPARE(saved.count('\n'), 12000);  // every line break is CR LF
    }

    void aFailedSaveNamesTheFileAndKeepsNoSuccessMessage() {
        QTemporaryDir dir;
        // The subfolder does not exist in the fresh temporary directory, so writing the file
        // fails.
        const QString chosen = dir.filePath("missing/data");
        script->saves << vz::FileChoice{chosen, 0};
        click("Command4");
        QCOMPARE(script->notices.size(), 1);
        QCOMPARE(script->notice_titles[0], QStringLiteral("提示"));
        const QString failure = QStringLiteral("文件保存失败：") + QDir::toNativeSeparators(chosen + ".txt") + "\n";
        QVERIFY2(script->notices[0].startsWith(failure), qPrintable(script->notices[0]));
        // Prefix plus path plus ".txt" (4) plus the newline (1) would be exactly this length;
        // anything longer means a reason follows.
        QVERIFY(script->notices[0].size() > QStringLiteral("文件保存失败：").size() + chosen.size() + 5);  // a reason
        // The wait cursor must be restored even when the save fails.
        QVERIFY(form->cursor().shape() != Qt::WaitCursor);
    }

    void cancellingTheSaveDialogWritesNothing() {
        click("Command4");  // nothing scripted: the dialog is cancelled
        QVERIFY(script->notices.isEmpty());
        // A cancelled dialog leaves the last-path label empty.
        QCOMPARE(find<QLabel>(vz::test::kLastPath)->text(), QString());
    }

    void closingDuringARunStopsIt() {
        fill("50.000000", "5.000000", "1000000", "6");
        click("Command3");
        // Closing must stop the run before close returns; the event loop is then pumped so that
        // any late worker result could show, yet the output stays empty.
        form->close();
        QVERIFY(!form->IsGenerating());
        QCoreApplication::processEvents();
        QCOMPARE(output(), QString());
    }

    void theMainWindowOpensOneModelessSimulator() {
        vz::MainWindow main;
        auto main_script = std::make_shared<PromptScript>();
        main.SetUserPrompts(std::make_shared<ScriptedPrompts>(main_script));
        main.show();
        auto* command2 = main.findChild<QPushButton*>("Command2");
        QVERIFY(command2);
        QCOMPARE(command2->text(), QStringLiteral("模拟正态数据生成工具"));
        QCOMPARE(command2->parentWidget()->objectName(), QStringLiteral("Frame2"));
        // At 15 twips per pixel: 120 → 8, 3540 → 236, 2065 → about 137.7, rounded to 138, and 390
        // → 26.
        QCOMPARE(command2->geometry(), QRect(8, 236, 138, 26));  // 120, 3540, 2065 x 390 twips
        QTest::mouseClick(command2, Qt::LeftButton);
        vz::SimulatorWindow* first = main.simulator();
        QVERIFY(first && first->isVisible());
        QVERIFY(!first->isModal());
        first->close();
        // A second click after closing shows the same instance again instead of creating a new
        // one; the child count confirms only one exists.
        QTest::mouseClick(command2, Qt::LeftButton);
        QCOMPARE(main.simulator(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(main.findChildren<vz::SimulatorWindow*>().size(), 1);
        // The simulator's notices go through the main window's prompts.
        QTest::mouseClick(first->findChild<QPushButton*>("Command3"), Qt::LeftButton);
        QCOMPARE(main_script->notices, QStringList{QStringLiteral("请把数据填写完整！")});
    }
};

QTEST_MAIN(SimulatorWindowTest)
#include "simulator_window_test.moc"
