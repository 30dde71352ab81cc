// The recovery file through the real window: typed data reach the file on the writer's thread, a
// program killed with SIGKILL leaves them to be offered at the next start and restored exactly,
// declining removes them, and a normal end leaves nothing behind. The state folder is a scratch
// folder (XDG_STATE_HOME); the recovery file is written every few milliseconds.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_window.h"
#include "app/recovery_file.h"
#include "gui_test_support.h"
#include "recovery_support.h"

using namespace vz::test;

namespace {
constexpr std::chrono::milliseconds kOften(5);
const QString kQuestion = QStringLiteral("恢复上次未保存的数据？");
}  // namespace

class RecoveryTest : public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir state;

    QString folder() const { return state.filePath(QStringLiteral("vizezuv")); }
    // The files in the state folder, temporary ones included.
    QStringList files() const {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList dataFiles() const { return QDir(folder()).entryList({QStringLiteral("*.txt")}, QDir::Files); }

    // Starts the program of recovery_child.cpp, lets it type, and kills it with SIGKILL once its
    // recovery file holds everything; returns the fingerprint of its window at that moment (with
    // --idle: kills it once it runs, before anything was typed).
    QString typeInAnotherProgramAndKillIt(const QStringList& arguments = {}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(VIZEZUV_RECOVERY_CHILD), arguments);
        if (!child.waitForStarted()) return QStringLiteral("not started");
        QByteArray out;
        while (!out.contains('\n')) {
            if (!child.waitForReadyRead(60'000)) return QStringLiteral("no answer");
            out += child.readAllStandardOutput();
        }
        child.kill();  // SIGKILL: nothing of the program's own ending runs
        child.waitForFinished();
        if (child.exitStatus() != QProcess::CrashExit) return QStringLiteral("ended by itself");
        return QString::fromUtf8(out.left(out.indexOf('\n')));
    }

private slots:
    void initTestCase() {
        QVERIFY(state.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        QCOMPARE(vz::RecoveryFolder(), folder());
    }
    void cleanup() {
        form.reset();
        QDir(folder()).removeRecursively();
    }

    void aKilledProgramsDataAreOfferedAndRestoredExactly() {
        const QString killed = typeInAnotherProgramAndKillIt();
        QCOMPARE(dataFiles().size(), 1);
        const QString left = dataFiles().first();

        OpenMainWindow();
        script->answers << true;
        form->StartCrashRecovery(kOften);
        QCOMPARE(script->questions, QStringList{kQuestion});
        QCOMPARE(Fingerprint(*form), killed);
        // As typed: texts, not re-typed values.
        QCOMPARE(form->CurrentMethod(), int(kTypedMethod));
        for (int g = 0; g < 3; ++g) {
            const QStringList& typed = kTypedGroups[static_cast<std::size_t>(g)];
            for (int k = 0; k < typed.size(); ++k)
                QCOMPARE(QString::fromUtf8(form->anovaList(g).Text(static_cast<std::size_t>(k))),
                         k == 2 && g == 0 ? QStringLiteral("0.5") : typed[k]);  // the box adds the leading zero
        }
        QCOMPARE(form->anovaList(0).Text(0), std::string_view("1.50"));
        QCOMPARE(form->anovaList(0).Text(11), std::string("11.750"));
        QVERIFY(!caption(kAnovaFLine).isEmpty());

        // The left file is this program's own now: nothing is offered twice, and the data are on the
        // disk before the first write.
        QVERIFY(!dataFiles().contains(left));
        QCOMPARE(dataFiles().size(), 1);
        QVERIFY(form->IsRecoveryFileCurrent());
        const auto on_disk = vz::ReadRecoveryFile(QDir(folder()).filePath(dataFiles().first()), vz::kMethodCount);
        QVERIFY(on_disk);
        QCOMPARE(on_disk->groups[2].Texts(), form->anovaList(0).texts());

        form.reset();  // the window closed: a normal end
        QCOMPARE(files(), QStringList());
    }

    void decliningTheOfferRemovesTheFile() {
        QVERIFY(!typeInAnotherProgramAndKillIt().isEmpty());
        QCOMPARE(dataFiles().size(), 1);
        OpenMainWindow();
        script->answers << false;
        form->StartCrashRecovery(kOften);
        QCOMPARE(script->questions, QStringList{kQuestion});
        QCOMPARE(form->CurrentMethod(), int(vz::kTwoSampleT));
        QVERIFY(!form->CaptureData().HoldsText());
        QCOMPARE(dataFiles(), QStringList());
        form.reset();
        QCOMPARE(files(), QStringList());
    }

    void typedDataReachTheFileAndANormalEndRemovesIt() {
        OpenMainWindow();
        script->answers << true;
        form->StartCrashRecovery(kOften);
        QVERIFY(script->questions.isEmpty());
        // Nothing entered, no file; the lock tells other programs that this one runs.
        QVERIFY(form->IsRecoveryFileCurrent());
        QCOMPARE(dataFiles(), QStringList());
        QCOMPARE(files().size(), 1);
        QVERIFY(files().first().endsWith(QStringLiteral(".lock")));

        type(box("Text1", 0), "1.50");
        type(box("Text2", 0), "-2");
        retype(box("Text4", 5), "9");  // a summary box typed by hand
        QTRY_VERIFY(form->IsRecoveryFileCurrent());
        QCOMPARE(dataFiles().size(), 1);
        const QString path = QDir(folder()).filePath(dataFiles().first());
        auto on_disk = vz::ReadRecoveryFile(path, vz::kMethodCount);
        QVERIFY(on_disk);
        QCOMPARE(on_disk->groups[0].Texts(), form->twoGroupLists().list(0).texts());
        QCOMPARE(on_disk->groups[1].Text(0), std::string("-2"));
        QCOMPARE(on_disk->two_sample_boxes[5], std::string("9"));

        // Another window of the same running program finds nothing left to offer.
        {
            vz::MainWindow other;
            auto other_script = std::make_shared<PromptScript>();
            other_script->answers << true;
            other.SetUserPrompts(std::make_shared<ScriptedPrompts>(other_script));
            other.StartCrashRecovery(kOften);
            QVERIFY(other_script->questions.isEmpty());
        }
        QVERIFY(QFile::exists(path));

        // Everything discarded: the file goes; taken back: it comes again.
        choose(vz::kRankSumRidit);
        QTRY_VERIFY(form->IsRecoveryFileCurrent());
        QCOMPARE(dataFiles(), QStringList());
        find<QAction>("撤销")->trigger();
        QTRY_VERIFY(form->IsRecoveryFileCurrent());
        on_disk = vz::ReadRecoveryFile(path, vz::kMethodCount);
        QVERIFY(on_disk);
        QCOMPARE(on_disk->groups[0].Text(0), std::string("1.50"));

        form.reset();
        QCOMPARE(files(), QStringList());
    }

    void whatAProgramLeftBeforeTypingIsCleanedUp() {
        QCOMPARE(typeInAnotherProgramAndKillIt({QStringLiteral("--idle")}), QStringLiteral("idle"));
        QCOMPARE(files().size(), 1);  // its lock
        const QString left = files().first();
        OpenMainWindow();
        form->StartCrashRecovery(kOften);
        QVERIFY(script->questions.isEmpty());
        QCOMPARE(files().size(), 1);  // this program's lock only
        QVERIFY(files().first() != left);
    }

    void aDamagedFileIsReportedAndRemoved() {
        QVERIFY(QDir().mkpath(folder()));
        QFile damaged(QDir(folder()).filePath(QStringLiteral("recovery-1-1.txt")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("Vizezuv recovery 1\nmethod 0\nwindow 0 0 5\n");  // cut short
        damaged.close();
        OpenMainWindow();
        script->answers << true;
        form->StartCrashRecovery(kOften);
        QVERIFY(script->questions.isEmpty());
        QCOMPARE(script->notices, QStringList{QStringLiteral("上次未保存的数据已损坏，无法恢复。")});
        QCOMPARE(dataFiles(), QStringList());
    }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
