/*
 * Maps Win32-style text and check-state access onto Qt widgets by trying qobject_cast against a
 * fixed list of widget kinds. The order matters: QCheckBox must be tested before QAbstractButton,
 * and the button kinds before the top-level window fallback. Multi-line text is converted to and
 * from CRLF line breaks at this boundary.
 */
#include "ControlAccess.h"
#include "EditWidgets.h"
#include "TavAtlTypes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace atlext {

QString ControlText(const QWidget* control) {
    if (!control) {
        return {};
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
        return line->text();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
        // Qt separates lines with "\n", so they are converted to "\r\n" to match a Win32 edit.
        return ToCrLf(text->toPlainText());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentText();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    // Push buttons, radio buttons and check boxes all land here.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    // Only a top-level widget falls back to its window title; any other widget kind gives empty
    // text.
    return control->isWindow() ? control->windowTitle() : QString();
}

bool SetControlText(QWidget* control, const QString& text) {
    if (!control) {
        return false;
    }
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(FromCrLf(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        combo->setEditText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (control->isWindow()) {
        control->setWindowTitle(text);
    } else {
        return false;
    }
    return true;
}

// A null control gives no cast match and so returns -1.
int CheckState(const QWidget* control) {
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        switch (box->checkState()) {
        case Qt::Checked:
            return BST_CHECKED;
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        default:
            return BST_UNCHECKED;
        }
    }
    // Radio and push buttons have only two states, so indeterminate is never reported for them.
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (!button) {
        return -1;
    }
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheckState(QWidget* control, int state) {
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // Any value other than checked or indeterminate unchecks the box.
        box->setCheckState(state == BST_CHECKED         ? Qt::Checked
                           : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button) {
        return;
    }
    const bool checked = state == BST_CHECKED;
    // Checking a button, or unchecking one that is already unchecked, needs no exclusivity
    // workaround.
    if (checked || !button->isChecked()) {
        button->setChecked(checked);
        return;
    }
    // An exclusive group refuses to uncheck its checked button.
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (group) {
        group->setExclusive(false);
    }
    button->setAutoExclusive(false);
    button->setChecked(false);
    // Both exclusivity flags are restored, so the group keeps its behaviour for later user clicks.
    button->setAutoExclusive(autoExclusive);
    if (group) {
        group->setExclusive(groupExclusive);
    }
}

} // namespace atlext
