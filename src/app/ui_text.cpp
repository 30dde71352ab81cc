/*
 * Sets interface texts on labels, buttons, actions, menus and windows through Qt translation and
 * keeps each one in a dynamic property, so RetranslateUiTexts can redo them later. A kept entry
 * records the context class name, the source, the text as shown and the arguments. Retranslation
 * replaces a text only while the object still shows the kept text, so a text the program has since
 * overwritten is left alone. Library texts go through TranslateLibraryText and keep a separate
 * two-entry property of source and shown text.
 */
#include "app/ui_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QVariant>

#include "app/library_texts.h"

namespace vz {

namespace {

// A kept text is a dynamic property of its object: context, source, the text as shown, then the
// arguments. Each kind of text has its own property, so that a widget can keep a text and a tip.
enum class Role { kText, kTitle, kWindowTitle, kToolTip };
// Retranslate walks the roles in this order.
constexpr Role kRoles[] = {Role::kText, Role::kTitle, Role::kWindowTitle, Role::kToolTip};

const char* PropertyOf(Role role) {
    switch (role) {
        case Role::kText:
            return "vzUiText";
        case Role::kTitle:
            return "vzUiTitle";
        case Role::kWindowTitle:
            return "vzUiWindowTitle";
        case Role::kToolTip:
            return "vzUiToolTip";
    }
    return "";
}
// Set only by SetUiText with fit_width; it makes ApplyText resize the label to each new text.
constexpr const char* kFitWidthProperty = "vzUiFitWidth";
// A library's text: its source and the text as shown.
constexpr const char* kLibraryProperty = "vzLibraryText";

// Returns an empty string for an object that does not carry the role, for example a QMenu asked
// for kText.
QString CurrentText(const QObject* object, Role role) {
    switch (role) {
        case Role::kText:
            if (const auto* label = qobject_cast<const QLabel*>(object)) return label->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(object)) return button->text();
            if (const auto* action = qobject_cast<const QAction*>(object)) return action->text();
            break;
        case Role::kTitle:
            if (const auto* menu = qobject_cast<const QMenu*>(object)) return menu->title();
            break;
        case Role::kWindowTitle:
            if (const auto* widget = qobject_cast<const QWidget*>(object)) return widget->windowTitle();
            break;
        case Role::kToolTip:
            if (const auto* widget = qobject_cast<const QWidget*>(object)) return widget->toolTip();
            if (const auto* action = qobject_cast<const QAction*>(object)) return action->toolTip();
            break;
    }
    return {};
}

void ApplyText(QObject* object, Role role, const QString& text) {
    switch (role) {
        case Role::kText:
            if (auto* label = qobject_cast<QLabel*>(object)) {
                label->setText(text);
                if (label->property(kFitWidthProperty).toBool()) label->adjustSize();
            } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
                button->setText(text);
            } else if (auto* action = qobject_cast<QAction*>(object)) {
                action->setText(text);
            }
            break;
        case Role::kTitle:
            if (auto* menu = qobject_cast<QMenu*>(object)) menu->setTitle(text);
            break;
        case Role::kWindowTitle:
            if (auto* widget = qobject_cast<QWidget*>(object)) widget->setWindowTitle(text);
            break;
        case Role::kToolTip:
            // Both tests run, but a QAction is not a QWidget, so only one applies.
            if (auto* widget = qobject_cast<QWidget*>(object)) widget->setToolTip(text);
            if (auto* action = qobject_cast<QAction*>(object)) action->setToolTip(text);
            break;
    }
}

void SetKept(QObject* object, Role role, UiContext context, const char* source, const QStringList& arguments) {
    const QString shown = TranslateUi(context, source, arguments);
    ApplyText(object, role, shown);
    // Entries 0–2 are context, source and shown text; the arguments follow, so kept.mid(3)
    // recovers them.
    QStringList kept{QString::fromLatin1(context.name()), QString::fromUtf8(source), shown};
    kept += arguments;
    object->setProperty(PropertyOf(role), kept);
}

void Retranslate(QObject* object) {
    for (const Role role : kRoles) {
        const QVariant value = object->property(PropertyOf(role));
        if (!value.isValid()) continue;
        QStringList kept = value.toStringList();
        // For example, a label given SetUiText and then setText("12.5") keeps "12.5", because it
        // no longer matches the kept text.
        if (kept.size() < 3 || CurrentText(object, role) != kept[2]) continue;
        // The byte arrays outlive the TranslateUi call, so their constData pointers stay valid
        // through it.
        const QByteArray context = kept[0].toLatin1();
        const QByteArray source = kept[1].toUtf8();
        const QString shown = TranslateUi(context.constData(), source.constData(), kept.mid(3));
        ApplyText(object, role, shown);
        // The kept text is updated so the next retranslation compares against what is now shown.
        kept[2] = shown;
        object->setProperty(PropertyOf(role), kept);
    }
    const QVariant library = object->property(kLibraryProperty);
    if (auto* label = qobject_cast<QLabel*>(object); label && library.isValid()) {
        QStringList kept = library.toStringList();
        // Same rule as above: a label whose text has changed since SetLibraryText is not touched.
        if (kept.size() == 2 && label->text() == kept[1]) {
            kept[1] = TranslateLibraryText(kept[0]);
            label->setText(kept[1]);
            label->setProperty(kLibraryProperty, kept);
        }
    }
}

}  // namespace

// metaObject() gives the most-derived Q_OBJECT class, so a subclass owner supplies its own class
// name as the context.
UiContext::UiContext(const QObject* owner) : name_(owner->metaObject()->className()) {}

QString TranslateUi(UiContext context, const char* source, const QStringList& arguments) {
    QString text = QCoreApplication::translate(context.name(), source);
    // Each QString::arg replaces the lowest-numbered marker left, so "%1 of %2" with {"3", "5"}
    // becomes "3 of 5".
    for (const QString& argument : arguments) text = text.arg(argument);
    return text;
}

void SetUiText(QLabel* label, UiContext context, const char* source, const QStringList& arguments, bool fit_width) {
    // The fit-width flag is only ever set to true here; nothing clears it.
    if (fit_width) label->setProperty(kFitWidthProperty, true);
    SetKept(label, Role::kText, context, source, arguments);
}

void SetUiText(QAbstractButton* button, UiContext context, const char* source, const QStringList& arguments) {
    SetKept(button, Role::kText, context, source, arguments);
}

void SetUiText(QAction* action, UiContext context, const char* source, const QStringList& arguments) {
    SetKept(action, Role::kText, context, source, arguments);
}

void SetUiTitle(QMenu* menu, UiContext context, const char* source) {
    SetKept(menu, Role::kTitle, context, source, {});
}

void SetUiWindowTitle(QWidget* window, UiContext context, const char* source) {
    SetKept(window, Role::kWindowTitle, context, source, {});
}

void SetUiToolTip(QWidget* widget, UiContext context, const char* source) {
    SetKept(widget, Role::kToolTip, context, source, {});
}

void SetUiToolTip(QAction* action, UiContext context, const char* source) {
    SetKept(action, Role::kToolTip, context, source, {});
}

void SetLibraryText(QLabel* label, const std::string& text) {
    const QString source = QString::fromStdString(text);
    const QString shown = TranslateLibraryText(source);
    label->setText(shown);
    label->setProperty(kLibraryProperty, QStringList{source, shown});
}

std::string LibraryTextOf(const QLabel* label) {
    const QStringList kept = label->property(kLibraryProperty).toStringList();
    // Gives the untranslated source while the label still shows its translation; otherwise it
    // returns whatever the label shows now.
    if (kept.size() == 2 && label->text() == kept[1]) return kept[0].toStdString();
    return label->text().toStdString();
}

void RetranslateUiTexts(QObject* root) {
    Retranslate(root);
    // The root is done first; findChildren then returns every descendant, not only direct
    // children.
    for (QObject* object : root->findChildren<QObject*>()) Retranslate(object);
}

}  // namespace vz
