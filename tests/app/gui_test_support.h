#pragma once
// Helpers of the widget tests: controls found by their names, keys typed as a user types them.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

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
