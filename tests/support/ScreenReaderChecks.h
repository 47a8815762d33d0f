#pragma once
// What a screen reader finds in a dialog, read through Qt's accessibility interfaces (what
// the AT-SPI bridge passes on): every control the Tab key reaches has a name made of words,
// no two share one, and each label is tied both ways to the control it names.
#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

inline QString AccessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(object);
    return access ? access->text(kind) : QString();
}

inline bool HasRelation(QObject* from, QObject* to, QAccessible::Relation relation) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(from);
    if (!access) {
        return false;
    }
    for (const auto& [other, kind] : access->relations(relation)) {
        if (other->object() == to) {
            return true;
        }
    }
    return false;
}

// The control that takes the focus for `control` (a frame hands it to the list inside).
inline QWidget* FocusTarget(QWidget* control) {
    while (control && control->focusProxy()) {
        control = control->focusProxy();
    }
    return control;
}

// The controls a user can reach with Tab as the window shows them now (a control that hands
// its focus to another is that other one).
inline std::vector<QWidget*> FocusableControls(QWidget* window) {
    std::vector<QWidget*> controls;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
            control->isVisibleTo(window)) {
            controls.push_back(control);
        }
    }
    return controls;
}

// One line per fault found; none when the dialog reads well.
inline std::vector<std::string> ScreenReaderFaults(QWidget* window) {
    std::vector<std::string> faults;
    const auto describe = [](QWidget* control) {
        return std::string(control->metaObject()->className()) + " " +
               control->objectName().toStdString();
    };
    std::map<QString, QWidget*> named;
    for (QWidget* control : FocusableControls(window)) {
        const QString name = AccessibleText(control, QAccessible::Name);
        bool hasWord = false;
        for (const QChar c : name) {
            hasWord = hasWord || c.isLetterOrNumber();
        }
        // A label's text read as is: the access key ("&Name", "이름(&N)") and colon
        // are spoken too.
        const bool labelAsIs = name.contains(u'&') || name.trimmed().endsWith(u':');
        if (!hasWord || labelAsIs) {
            faults.push_back(describe(control) + " is named \"" + name.toStdString() + "\"");
        } else if (const auto [first, isNew] = named.emplace(name, control); !isNew) {
            faults.push_back(describe(control) + " and " + describe(first->second) +
                             " share the name \"" + name.toStdString() + "\"");
        }
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy) {
            continue;
        }
        if (!HasRelation(label, buddy, QAccessible::Labelled)) {
            faults.push_back("label " + label->objectName().toStdString() + " labels nothing");
        }
        // Qt 6.4's lists and tables report no relations of their own: a list is named by
        // its label's text instead, and the label names the list.
        const bool reportsRelations = !qobject_cast<QAbstractItemView*>(buddy);
        if (reportsRelations && !HasRelation(buddy, label, QAccessible::Label)) {
            faults.push_back(describe(buddy) + " is not labelled by " +
                             label->objectName().toStdString());
        }
    }
    return faults;
}
