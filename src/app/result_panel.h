#pragma once
// A result panel Picture4(k): the frame that shows one method's results. Panels of the methods
// derive from it and empty their result captions in ClearResults.

#include <QFrame>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace vz {

// Result values and judgements are shown in red.
void PaintRed(QWidget* widget);

// The summary boxes accept a Chinese input method's full stop: every "。" in the box becomes "."
// without another change event, the caret keeping its place ("。" and "." are one character each).
void ReplaceFullWidthStopsIn(QLineEdit* box);

class ResultPanel : public QFrame {
    Q_OBJECT
public:
    ResultPanel(QWidget* parent, int method);
    int method() const { return method_; }
    // Empties the panel's computed captions (a method switch discards every result).
    virtual void ClearResults() {}

protected:
    // A static caption at a twips position, named as the window definition names it. Its text is a
    // fixed text of the derived panel's class (QT_TR_NOOP at the call), shown in the interface
    // language; %1, %2 ... are replaced by the arguments. Without a width it is as wide as its text
    // in every language.
    QLabel* AddCaption(const QString& name, const char* source, int left, int top, int width = 0, int height = 255,
                       const QStringList& arguments = {});
    // A caption whose text the panel computes.
    QLabel* AddCaption(const QString& name, const QString& text, int left, int top, int width = 0, int height = 255);
    // A caption that the computations fill, empty at first, with a fixed width so that longer
    // texts are not cut off; result lines and judgements are red.
    QLabel* AddResultCaption(const QString& name, int left, int top, int width, bool red = false);

private:
    int method_;
};

}  // namespace vz
