#pragma once
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

// Where a user clicks a control, in its own coordinates: a check box or radio button on its
// box at the left (the widget may be stretched far beyond its label), anything else in the
// middle.
inline QPoint ClickPoint(const QWidget* control) {
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
        return QPoint(control->height() / 2, control->height() / 2);
    }
    return control->rect().center();
}
