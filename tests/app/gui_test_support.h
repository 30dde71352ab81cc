#pragma once
// Helpers of the widget tests: controls found by their names, keys typed as a user types them.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <memory>
#include <vector>

#include "app/exchange_runner.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "caption_names.h"
#include "scripted_prompts.h"

namespace vz::test {

// The control with that objectName below root; the test stops when there is none.
template <typename T = QWidget>
T* FindControl(const QObject* root, const QString& name) {
    T* w = root->findChild<T*>(name);
    if (!w) qFatal("no control named %s", qPrintable(name));
    return w;
}

// "Text11(3)": the name of an element of a control array.
inline QString ArrayElement(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// The texts of a worked example (tests/support/worked_examples.h) as the windows show them.
template <std::size_t N>
QStringList QStrings(const std::array<const char*, N>& texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}
inline QStringList QStrings(const std::vector<const char*>& texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// Latin characters as key clicks; others (Chinese, full-width) as an input method commits them.
inline void TypeKeys(QLineEdit* box, const QString& keys) {
    box->setFocus();
    for (const QChar c : keys) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}

// The program's settings (the report pane's state, the dialogs' folder, the recent files, the
// window's place, the language) go to a scratch folder of the test program, never to the user's.
// The windows then start in the language of the default locale, which is set to Chinese, the
// program's own language, whatever the machine's locale is (a C or POSIX locale would mean
// English): a test that wants English chooses it.
inline void UseScratchSettings() {
    static QTemporaryDir folder;
    static const bool set = [] {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        return true;
    }();
    (void)set;
}

// Everything the program remembered is forgotten: the next window opens as on a first start.
inline void ForgetSettings() {
    UseScratchSettings();
    QSettings(QStringLiteral("Vizezuv"), QStringLiteral("Vizezuv")).clear();
}

// The base of the main window's tests: the window, its controls by name, typing like a user.
// A test class derives from it and opens the window in its init slot.
class MainWindowFixture : public QObject {
protected:
    std::unique_ptr<MainWindow> form;
    // The answers to the window's file dialogs and the notices it showed; no dialog ever blocks.
    std::shared_ptr<PromptScript> script;

    // A first start: nothing remembered from earlier tests.
    void OpenMainWindow() {
        ForgetSettings();
        ReopenMainWindow();
    }
    // The next start: a new window with what the last one remembered.
    void ReopenMainWindow() {
        UseScratchSettings();
        form.reset();
        form = std::make_unique<MainWindow>();
        script = std::make_shared<PromptScript>();
        form->SetUserPrompts(std::make_shared<ScriptedPrompts>(script));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    template <typename T = QWidget>
    T* find(const QString& name) {
        return FindControl<T>(form.get(), name);
    }
    QLineEdit* box(const QString& name) { return find<QLineEdit>(name); }
    QLineEdit* box(const char* array, int i) { return find<QLineEdit>(ArrayElement(array, i)); }
    QString caption(const QString& name) { return find<QLabel>(name)->text(); }
    QStringList captions(const QStringList& names) {
        QStringList texts;
        for (const QString& n : names) texts << caption(n);
        return texts;
    }
    void type(QLineEdit* b, const QString& keys) { TypeKeys(b, keys); }
    // Replaces a box's text as a user would: select everything, delete, then type.
    void retype(QLineEdit* b, const QString& keys) {
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        type(b, keys);
    }
    // Until the exchange under way has ended and its end has been handled: an export returns at
    // once and writes on while the window takes input, its notice coming at its end.
    void awaitExchange() {
        while (form->exchangeRunner()->running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // A click on the method button Command1(method); `method` is one of the StatMethod values.
    void choose(int method) { QTest::mouseClick(find<QPushButton>(ArrayElement("Command1", method)), Qt::LeftButton); }
};

}  // namespace vz::test
