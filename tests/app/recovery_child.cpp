// The program the recovery test kills: the main window with its recovery file written every
// 20 ms, the groups of recovery_support.h typed into the analysis of variance's boxes as a user
// types them. Once the recovery file holds everything typed it prints the window's fingerprint on
// a line of its own and waits to be killed. With --idle it types nothing and prints "idle" once
// its recovery writer runs.

#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "app/main_window.h"
#include "gui_test_support.h"
#include "recovery_support.h"

namespace {

// Types the values down a column, Enter after each: past the tenth row the grid scrolls.
void TypeDown(vz::MainWindow& form, const char* array, const QStringList& values) {
    auto* box = vz::test::FindControl<QLineEdit>(&form, vz::test::ArrayElement(array, 0));
    for (const QString& value : values) {
        vz::test::TypeKeys(box, value);
        QTest::keyClick(box, Qt::Key_Return);
        box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!box) qFatal("the focus left the grid");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vz::test::UseScratchSettings();
    vz::MainWindow form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) qFatal("the window did not become active");
    form.StartCrashRecovery(std::chrono::milliseconds(20));
    if (argc > 1 && QByteArray(argv[1]) == "--idle") {
        std::printf("idle\n");
        std::fflush(stdout);
        return QApplication::exec();
    }

    QTest::mouseClick(
        vz::test::FindControl<QPushButton>(&form, vz::test::ArrayElement("Command1", vz::test::kTypedMethod)),
        Qt::LeftButton);
    // The long first group last: the grid stays scrolled.
    const char* arrays[3] = {"Text30", "Text40", "Text50"};
    for (const int g : {1, 2, 0}) TypeDown(form, arrays[g], vz::test::kTypedGroups[static_cast<std::size_t>(g)]);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        if (!form.IsRecoveryFileCurrent()) return;
        poll.stop();
        std::printf("%s\n", vz::test::Fingerprint(form).toUtf8().constData());
        std::fflush(stdout);
    });
    poll.start(10);
    return QApplication::exec();
}
