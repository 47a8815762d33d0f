/*
 * Gives the controls of a window accessible names that screen readers announce. A control named by
 * a label becomes the label's text without mnemonic markers or trailing colons, and so does the
 * edit field of an editable combo box. A button that shows no words takes its tool tip. These two
 * steps keep any name a control already has. The last step then looks for focusable controls that
 * end up with the same name and adds the enclosing group box's title to each. That step overwrites
 * names, so it has to run after the others.
 */
#include "ScreenReaderNames.h"
#include "FrameworkTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QWidget>

#include <map>
#include <vector>

namespace atlext {
namespace {

// Framework text id for a pattern that Substitute fills first with the shared name and then with
// the group title.
constexpr UINT kNameInGroupText = 20640;

bool HasLetterOrDigit(const QString& text) {
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            return true;
        }
    }
    return false;
}

// An existing name wins, and an empty name is never set.
void SetNameIfNone(QWidget* control, const QString& name) {
    if (control->accessibleName().isEmpty() && !name.isEmpty()) {
        control->setAccessibleName(name);
    }
}

// The edit of an editable combo box is where the caret is: it carries the box's name.
void NameLabelled(QWidget* control, const QString& name) {
    SetNameIfNone(control, name);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        SetNameIfNone(combo->lineEdit(), name);
    }
}

// A tool button drawn as its icon alone, or a button whose text is only a sign, says
// nothing by its text; its tool tip says what it does.
bool ShowsNoWords(const QAbstractButton* button) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        return true;
    }
    return !HasLetterOrDigit(button->text());
}

QString NameOf(QWidget* control) {
    // The accessibility interface also reports names that Qt derives from a control's text, not
    // only those set with setAccessibleName.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
    return access ? access->text(QAccessible::Name) : QString();
}

QString GroupTitleOf(const QWidget* control) {
    // Uses the nearest enclosing group box; controls outside any group get an empty title.
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(up)) {
            return NameFromLabel(group->title());
        }
    }
    return {};
}

// Two controls of one window read alike ("Password" for the local and the publishing
// password): each adds its group's title.
void TellApartSameNames(QWidget* window) {
    std::map<QString, std::vector<QWidget*>> byName;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Only controls reached by Tab that have no focus proxy are counted, since those are the
        // ones a screen reader lands on.
        if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy()) {
            if (const QString name = NameOf(control); !name.isEmpty()) {
                byName[name].push_back(control);
            }
        }
    }
    for (const auto& [name, controls] : byName) {
        // A name used by one control alone is left as it is.
        if (controls.size() < 2) {
            continue;
        }
        for (QWidget* control : controls) {
            // A control outside any group box keeps the shared name.
            if (const QString group = GroupTitleOf(control); !group.isEmpty()) {
                const QString qualified =
                    Substitute(Substitute(FrameworkText(kNameInGroupText), name), group);
                control->setAccessibleName(qualified);
                if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
                    combo->lineEdit()->setAccessibleName(qualified);
                }
            }
        }
    }
}

} // namespace

QString NameFromLabel(const QString& labelText) {
    static const QRegularExpression koreanKey(QStringLiteral("\\(&[^&]\\)"));
    QString text = labelText;
    // Removes a key marker in parentheses. For example, "Name(&N):" becomes "Name:".
    text.remove(koreanKey);
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An ampersand is dropped and the next character kept, so "&Open" gives "Open" and "&&"
        // gives "&". An ampersand at the very end is kept.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        name += text[i];
    }
    name = name.trimmed();
    // Removes trailing ASCII colons and full-width colons, however many there are.
    while (name.endsWith(u':') || name.endsWith(u'\uFF1A')) {
        name.chop(1);
    }
    return name.trimmed();
}

void NameControlsForScreenReaders(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (QWidget* buddy = label->buddy()) {
            NameLabelled(buddy, NameFromLabel(label->text()));
        }
    }
    // Icon-only tool buttons and buttons whose text has no letter or digit are named from their
    // tool tip.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (ShowsNoWords(button)) {
            SetNameIfNone(button, button->toolTip());
        }
    }
    TellApartSameNames(window);
}

} // namespace atlext
