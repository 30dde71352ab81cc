#pragma once
// The fixed texts of the windows in the interface language. The program is written with its Chinese
// texts, the source language of its translations (translations/*.ts, Qt Linguist). A fixed text set
// through these helpers is shown translated and kept on its widget or action together with its
// source, so that RetranslateUiTexts can set it again when the language changes: a window needs no
// list of its own captions. Texts that a window computes (results, the title that follows the
// method) are set again by the window itself.
//
// lupdate finds the sources where they are written: tr() and QT_TR_NOOP() in a class's members
// (translated in that class's context), QT_TRANSLATE_NOOP("vz::Class", ...) in tables outside one.

#include <QString>
#include <QStringList>
#include <string>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QObject;
class QWidget;

namespace vz {

// The translation context of a fixed text: the class name of the object whose members hold the
// text (what lupdate gives a QT_TR_NOOP there), or a context name written out.
class UiContext {
public:
    // Implicit, so that a call passes `this` or the name as it is.
    UiContext(const QObject* owner);
    UiContext(const char* name) : name_(name) {}
    const char* name() const { return name_; }

private:
    const char* name_;
};

// The source text in the interface language, its %1, %2 ... replaced by the arguments in order.
QString TranslateUi(UiContext context, const char* source, const QStringList& arguments = {});

// Sets the fixed text and keeps it. A label made as wide as its text (QLabel::adjustSize) is told
// with `fit_width` and is fitted again after every change of language.
void SetUiText(QLabel* label, UiContext context, const char* source, const QStringList& arguments = {},
               bool fit_width = false);
void SetUiText(QAbstractButton* button, UiContext context, const char* source, const QStringList& arguments = {});
void SetUiText(QAction* action, UiContext context, const char* source, const QStringList& arguments = {});
void SetUiTitle(QMenu* menu, UiContext context, const char* source);
void SetUiWindowTitle(QWidget* window, UiContext context, const char* source);
void SetUiToolTip(QWidget* widget, UiContext context, const char* source);
void SetUiToolTip(QAction* action, UiContext context, const char* source);

// A computed text made by a pure library (a judgement, a comparison line): shown through
// TranslateLibraryText and kept like a fixed text while the label shows it.
void SetLibraryText(QLabel* label, const std::string& text);
// The library's own text a label was last given through SetLibraryText (the language-independent
// form, for code that reads a caption back); the label's text when it was set otherwise.
std::string LibraryTextOf(const QLabel* label);

// Sets every kept text of `root` and of all objects below it again in the interface language.
// A text that was replaced since it was set (by setText and the like) is left alone.
void RetranslateUiTexts(QObject* root);

}  // namespace vz
