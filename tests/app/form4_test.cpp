// The simulator window driven like a user: parameters typed, buttons clicked, the output box,
// the achieved values, the clipboard and saved files read back. The save dialog and the message
// boxes are answered by a stand-in that records what the window asked.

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

#include "app/form1.h"
#include "app/form4.h"
#include "gui_test_support.h"

namespace {

// One notice the window showed. The tests compare both fields exactly, and the list keeps notices
// in the order the window raised them.
struct Message {
    QString title;
    QString text;
};

// Answers every save dialog with save_answer and appends each notice to the list that messages
// points at. That pointer starts null, so it must be set before the window can show any notice, as
// init does before handing the object to the form.
class RecordingDialogs : public vz::Form4Dialogs {
public:
    QString save_answer;
    QList<Message>* messages = nullptr;
    // Keeps the title and filter the window asked with so a test can compare them. The answer
    // returned is whatever save_answer holds, and an empty one is taken as a cancelled dialog (see
    // cancellingTheSaveDialogWritesNothing).
    QString GetSaveFileName(QWidget*, const QString& title, const QString&, const QString& filter) override {
        dialog_title = title;
        dialog_filter = filter;
        return save_answer;
    }
    void ShowMessage(QWidget*, const QString& title, const QString& text) override { messages->append({title, text}); }
    QString dialog_title;
    QString dialog_filter;
};

}  // namespace

// Every slot gets a new window from init and loses it in cleanup. Apart from the clipboard and the
// saved files, nothing carries from one slot to the next; the messages list is emptied in init.
class Form4Test : public QObject {
    Q_OBJECT

    std::unique_ptr<vz::Form4> form;
    // Non-owning pointer to the RecordingDialogs that init moves into the form; it is only
    // meaningful between init and cleanup.
    RecordingDialogs* dialogs = nullptr;
    // The dialogs append to this list through a pointer, so the list lives in the test object,
    // which outlives every form.
    QList<Message> messages;

    template <typename T = QWidget>
    T* find(const QString& name) { return vz::test::FindControl<T>(form.get(), name); }
    // Clears the box first so the typed text replaces what it held; the keys go through TypeKeys
    // so the box receives them as user input, not as setText.
    void type(const char* box, const QString& text) {
        auto* edit = find<QLineEdit>(QLatin1String(box));
        edit->clear();
        vz::test::TypeKeys(edit, text);
    }
    // Mean, SD and count boxes in that order, then the decimals as the combo's edit text. The
    // default of 2 is also the combo's initial text.
    void fill(const QString& mean, const QString& sd, const QString& count, const QString& decimals = "2") {
        type("Text1", mean);
        type("Text2", sd);
        type("Text3", count);
        find<QComboBox>("Combo1")->setEditText(decimals);
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(QLatin1String(button)), Qt::LeftButton); }
    QString output() { return find<QPlainTextEdit>("Text6")->toPlainText(); }
    // Requires all four achieved-value controls to be visible. A state with only some of them
    // shown fails both this and achievedHidden.
    bool achievedShown() {
        return find<QLabel>("text4")->isVisible() && find<QLabel>("text5")->isVisible() &&
               find<QLabel>("Label2(3)")->isVisible() && find<QLabel>("Label2(4)")->isVisible();
    }
    // Requires all four achieved-value controls to be hidden.
    bool achievedHidden() {
        return !find<QLabel>("text4")->isVisible() && !find<QLabel>("text5")->isVisible() &&
               !find<QLabel>("Label2(3)")->isVisible() && !find<QLabel>("Label2(4)")->isVisible();
    }
    // Clicks "生成数据" and waits for the run's result to be shown.
    void generate() {
        // The spy exists before the click, so a run that ends while the click is still being
        // handled is counted, and count()==1 then skips the wait.
        QSignalSpy finished(form.get(), &vz::Form4::generationFinished);
        click("Command3");
        // Otherwise waits up to 20 seconds for the finishing signal; QVERIFY here returns only
        // from generate.
        QVERIFY(finished.count() == 1 || finished.wait(20000));
    }
    // Sets the dialog's answer, clicks save and reads back the file the window should have
    // written. That is the chosen name with .txt added unless it already ends so, e.g. "data"
    // becomes data.txt. An unreadable file gives "<missing>", so a comparison fails with a
    // readable value.
    QByteArray save(const QString& chosen) {
        dialogs->save_answer = chosen;
        click("Command4");
        QFile file(chosen.endsWith(".txt") ? chosen : chosen + ".txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    // A fresh RecordingDialogs per test, wired to the emptied list before its ownership moves into
    // the form; dialogs keeps a raw pointer to it.
    void init() {
        messages.clear();
        auto recording = std::make_unique<RecordingDialogs>();
        recording->messages = &messages;
        dialogs = recording.get();
        form = std::make_unique<vz::Form4>(nullptr, std::move(recording));
        form->show();
        // Waiting for exposure makes the later isVisible checks reflect a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // After this the dialogs pointer must not be used until the next init sets it.
    void cleanup() { form.reset(); }

    // The state at start: achieved values and Label3 hidden, decimals on 2 among seven choices,
    // Timer1 set to 100 ms and not yet started by any run.
    void windowAndControlsAsDesigned() {
        QCOMPARE(form->windowTitle(), QStringLiteral("模拟正态数据生成工具"));
        QCOMPARE(form->size(), QSize(449, 316));  // 6735 x 4740 twips
        QCOMPARE(find("Command3")->geometry().topLeft(), QPoint(216, 266));
        QCOMPARE(find<QPushButton>("Command10")->text(), QStringLiteral("停止"));
        QCOMPARE(find<QPushButton>("Command6")->text(), QStringLiteral("复制"));
        QCOMPARE(find<QPushButton>("Command4")->text(), QStringLiteral("保存"));
        QCOMPARE(find<QComboBox>("Combo1")->currentText(), QStringLiteral("2"));
        QCOMPARE(find<QComboBox>("Combo1")->count(), 7);
        QVERIFY(achievedHidden());
        QVERIFY(!find("Label3")->isVisible());
        QCOMPARE(find<QTimer>("Timer1")->interval(), 100);
    }

    // A zero mean and a non-numeric count share one title and message. A count above 1000000 and a
    // mean below 0.01 each get their own message under a second title.
    void incompleteInputIsRefused_data() {
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("sd");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("mean 0") << "0" << "5" << "10" << "Vizezuv" << "请把数据填写完整！";
        QTest::newRow("count abc") << "50" << "5" << "abc" << "Vizezuv" << "请把数据填写完整！";
        QTest::newRow("count above a million") << "50" << "5" << "2000000" << "提示" << "例数不能超过1000000。";
        QTest::newRow("mean below one unit") << "0.001" << "5" << "10" << "提示"
                                             << "均数不能小于0.01（生成的数据都不小于0.01）。";
    }
    void incompleteInputIsRefused() {
        QFETCH(QString, mean);
        QFETCH(QString, sd);
        QFETCH(QString, count);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Prefilled output shows that a refused click leaves the box as it was.
        find<QPlainTextEdit>("Text6")->setPlainText("kept");
        fill(mean, sd, count);
        click("Command3");
        // Exactly one notice per refusal, and no run starts.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, title);
        QCOMPARE(messages[0].text, message);
        QVERIFY(!form->IsGenerating());
        QCOMPARE(output(), QStringLiteral("kept"));  // nothing else happens
    }

    void aRunFillsTheOutputAndShowsTheAchievedValues() {
        // One decimal, so each line must be digits, a point and one digit, e.g. 52.3, and every
        // value must be positive.
        fill("50", "5", "10", "1");
        generate();
        const QStringList lines = output().split('\n');
        // Lines are joined by \n with no trailing break, so 10 values split into exactly 10 parts.
        QCOMPARE(lines.size(), 10);
        for (const QString& line : lines) {
            QVERIFY2(QRegularExpression("^[0-9]+\\.[0-9]$").match(line).hasMatch(), qPrintable(line));
            QVERIFY(line.toDouble() > 0);
        }
        QVERIFY(achievedShown());
        // The achieved mean and SD read 50 and 5, the requested values, in the labels' own
        // formatting.
        QCOMPARE(find<QLabel>("text4")->text(), QStringLiteral("50"));
        QCOMPARE(find<QLabel>("text5")->text(), QStringLiteral("5"));
        QVERIFY(!find("Label3")->isVisible());
        // Neither the progress label nor the timer stays on after a finished run, and a run that
        // meets its request raises no notice.
        QVERIFY(!find<QTimer>("Timer1")->isActive());
        QVERIFY(messages.isEmpty());
    }

    void boundsKeepTheValuesInside() {
        // Zero decimals with an upper bound of 62 in Text7 and a lower bound of 40 in Text8. Each
        // of the 200 integers must lie in [40, 62].
        fill("50", "5", "200", "0");
        type("Text7", "62");
        type("Text8", "40");
        generate();
        const QStringList lines = output().split('\n');
        QCOMPARE(lines.size(), 200);
        for (const QString& line : lines) QVERIFY(line.toInt() >= 40 && line.toInt() <= 62);
    }

    void anUnreachableRequestSaysSoAfterTheRun() {
        // Mean 1 with SD 5 over 1000 values at two decimals. The run still writes all 1000 lines
        // and shows the achieved values, and a single notice then says the request was not met
        // exactly.
        fill("1", "5", "1000", "2");
        generate();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("提示"));
        QVERIFY(messages[0].text.startsWith(QStringLiteral("未能使生成数据的均数和标准差恰好等于要求")));
        QCOMPARE(output().split('\n').size(), 1000);
        QVERIFY(achievedShown());
    }

    void stopDuringALongRunEmptiesTheOutput() {
        // A million values at six decimals keeps the run going long enough to act on it mid-way.
        // The old output checks that the box is emptied when the run starts.
        fill("50.000000", "5.000000", "1000000", "6");
        find<QPlainTextEdit>("Text6")->setPlainText("old output");
        click("Command3");
        // Right after the click the run is under way: progress label shown, timer active, generate
        // button disabled.
        QVERIFY(form->IsGenerating());
        QVERIFY(find("Label3")->isVisible());
        QVERIFY(find<QTimer>("Timer1")->isActive());
        QCOMPARE(output(), QString());
        QVERIFY(!find("Command3")->isEnabled());

        // Stop takes effect before any further event is processed: the run flag, output, achieved
        // values, timer and button are all reset on return.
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
        // Copy turns each \n into \r\n and adds no break after the last line, unlike save.
        find<QPlainTextEdit>("Text6")->setPlainText("1.23\n4.56\n7.89");
        click("Command6");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.23\r\n4.56\r\n7.89"));
    }

    void savingAppendsTxtOnlyWhenMissing() {
        // Removed together with its files when the slot returns.
        QTemporaryDir dir;
        find<QPlainTextEdit>("Text6")->setPlainText("1.23\n4.56\n7.89");
        // Saving "data": the file is data.txt, with CRLF line ends and a final CRLF.
        QCOMPARE(save(dir.filePath("data")), QByteArray("1.23\r\n4.56\r\n7.89\r\n"));
        QVERIFY(QFile::exists(dir.filePath("data.txt")));
        QCOMPARE(dialogs->dialog_title, QStringLiteral("另存为"));
        QCOMPARE(dialogs->dialog_filter, QStringLiteral("文本文件(*.txt)"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("提示"));
        QCOMPARE(messages[0].text, QStringLiteral("文件保存成功！"));
        // Label14 shows the name as the dialog returned it, without the .txt the window added.
        QCOMPARE(find<QLabel>("Label14")->text(), dir.filePath("data"));

        find<QPlainTextEdit>("Text6")->setPlainText("9");
        // A name already ending in .txt is used as it is, and the second save overwrites the first
        // file.
        QCOMPARE(save(dir.filePath("data.txt")), QByteArray("9\r\n"));
        QVERIFY(!QFile::exists(dir.filePath("data.txt.txt")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});  // no temporary left
    }

    void savingTheOutputOfARun() {
        QTemporaryDir dir;
        // Long enough to go into the box in several slices.
        fill("50.00", "5.00", "12000", "2");
        generate();
        // 12000 lines give 11999 breaks, since there is none after the last line.
        QCOMPARE(output().count('\n'), 11999);
        // The box stays editable after a run.
        QVERIFY(!find<QPlainTextEdit>("Text6")->isReadOnly());
        const QByteArray saved = save(dir.filePath("run"));
        // 12000 CRLF pairs and 12000 \n in all, so no line ends in a bare \n.
        QCOMPARE(saved.count("\r\n"), 12000);
        QVERIFY(saved.endsWith("\r\n"));
        QCOMPARE(saved.count('\n'), 12000);  // every line break is CR LF
    }

    void aFailedSaveNamesTheFileAndKeepsNoSuccessMessage() {
        QTemporaryDir dir;
        // The folder "missing" does not exist inside the temporary directory, so writing the file
        // must fail.
        const QString chosen = dir.filePath("missing/data");
        dialogs->save_answer = chosen;
        click("Command4");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("提示"));
        // The message is the failure prefix, the path with .txt in native separators, a newline,
        // then a reason.
        QVERIFY2(messages[0].text.startsWith(QStringLiteral("文件保存失败：") + QDir::toNativeSeparators(chosen + ".txt") + "\n"),
                 qPrintable(messages[0].text));
        // The .txt and the newline add 5 characters, so any length beyond prefix, path and 5 means
        // the reason is not empty.
        QVERIFY(messages[0].text.size() > QStringLiteral("文件保存失败：").size() + chosen.size() + 5);  // a reason
        // No wait cursor remains after the failed write.
        QVERIFY(form->cursor().shape() != Qt::WaitCursor);
    }

    void cancellingTheSaveDialogWritesNothing() {
        // An empty answer counts as a cancelled dialog: no notice, and Label14 stays empty.
        dialogs->save_answer = QString();
        click("Command4");
        QVERIFY(messages.isEmpty());
        QCOMPARE(find<QLabel>("Label14")->text(), QString());
    }

    void closingDuringARunStopsIt() {
        // Closing mid-run stops the run at once, and the events processed afterwards add no
        // output.
        fill("50.000000", "5.000000", "1000000", "6");
        click("Command3");
        form->close();
        QVERIFY(!form->IsGenerating());
        QCoreApplication::processEvents();
        QCOMPARE(output(), QString());
    }

    void theMainWindowOpensOneModelessSimulator() {
        // Command2 in Frame2 of the main window opens the simulator as a modeless window. A second
        // click after closing it shows the same Form4 again rather than making another, so exactly
        // one exists.
        vz::Form1 main;
        main.show();
        auto* command2 = main.findChild<QPushButton*>("Command2");
        QVERIFY(command2);
        QCOMPARE(command2->text(), QStringLiteral("模拟正态数据生成工具"));
        QCOMPARE(command2->parentWidget()->objectName(), QStringLiteral("Frame2"));
        QCOMPARE(command2->geometry(), QRect(8, 236, 138, 26));  // 120, 3540, 2065 x 390 twips
        QTest::mouseClick(command2, Qt::LeftButton);
        vz::Form4* first = main.simulator();
        QVERIFY(first && first->isVisible());
        QVERIFY(!first->isModal());
        first->close();
        QTest::mouseClick(command2, Qt::LeftButton);
        QCOMPARE(main.simulator(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(main.findChildren<vz::Form4*>().size(), 1);
    }
};

QTEST_MAIN(Form4Test)
#include "form4_test.moc"
