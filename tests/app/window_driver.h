#pragma once
// Driving the real windows in the Qt tests: controls found by their names, keys typed as a user
// types them.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

namespace vz::test {

// The control of the given type and name below root; the test stops when there is none.
template <typename T = QWidget>
T* FindNamed(const QObject* root, const QString& name) {
    T* w = root->findChild<T*>(name);
    if (!w) qFatal("no control named %s", qPrintable(name));
    return w;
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

}  // namespace vz::test
