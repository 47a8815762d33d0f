/*
 * Implements the DDX functions that copy values between dialog members and controls.
 * m_bSaveAndValidate picks the direction: true reads from the controls, false writes to them.
 * Controls are found through the dialog's GetHDlgItem and WidgetOf. A missing exchange, dialog or
 * control makes each function do nothing, except that DDX_Control only skips its assignment.
 */
#include "ControlAccess.h"
#include "HandleRegistry.h"
#include "TavAtlDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>
#include <vector>

using namespace atlext;

namespace {

QWidget* Control(CDataExchange* pDX, int id) {
    // A null exchange or a missing dialog gives null, which every DDX function treats as nothing
    // to exchange.
    return pDX && pDX->m_pDlgWnd ? WidgetOf(pDX->m_pDlgWnd->GetHDlgItem(id)) : nullptr;
}

// The radio at `first` and the radio buttons after it: its QButtonGroup when it has one,
// else its following sibling widgets up to the next one that is not a radio button.
std::vector<QAbstractButton*> RadioGroup(QAbstractButton* first) {
    std::vector<QAbstractButton*> group;
    if (QButtonGroup* buttons = first->group()) {
        const QList<QAbstractButton*> members = buttons->buttons();
        // Members are taken in the group's own order from first onward. Example: for a group A, B,
        // C with first = B, the result is B, C.
        for (qsizetype i = members.indexOf(first); i >= 0 && i < members.size(); ++i) {
            group.push_back(members.at(i));
        }
        return group;
    }
    // Non-widget children are skipped. The first widget that is not a QRadioButton ends the group,
    // so a first button that is not a radio button gives an empty group.
    const QObjectList siblings = first->parent()->children();
    for (qsizetype i = siblings.indexOf(first); i < siblings.size(); ++i) {
        if (!siblings.at(i)->isWidgetType()) {
            continue;
        }
        auto* radio = qobject_cast<QRadioButton*>(siblings.at(i));
        if (!radio) {
            break;
        }
        group.push_back(radio);
    }
    return group;
}

} // namespace

void DDX_Control(CDataExchange* pDX, int id, CHDCWnd& control) {
    // Every run of a dialog gives its controls new handles.
    if (pDX && pDX->m_pDlgWnd) {
        // The member is rebound on every exchange so that it never keeps the handle of an earlier
        // run.
        control.m_hWnd = pDX->m_pDlgWnd->GetHDlgItem(id);
    }
}

void DDX_Text(CDataExchange* pDX, int id, CTavStringW& value) {
    QWidget* control = Control(pDX, id);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        // The text arrives with CRLF line breaks, as ControlText returns it.
        value = CTavStringW(ToU16(ControlText(control)));
    } else {
        SetControlText(control, FromU16(value.GetString()));
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    QWidget* control = Control(pDX, id);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        // A control that is not a button stores 0.
        value = std::max(CheckState(control), 0);
    } else {
        SetCheckState(control, value);
    }
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    auto* first = qobject_cast<QAbstractButton*>(Control(pDX, id));
    if (!first) {
        return;
    }
    const std::vector<QAbstractButton*> group = RadioGroup(first);
    if (pDX->m_bSaveAndValidate) {
        // The result is -1 when no radio is checked. If several are checked, the highest index
        // wins.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                value = static_cast<int>(i);
            }
        }
        return;
    }
    for (size_t i = 0; i < group.size(); ++i) {
        // A value of -1 or out of range unchecks every radio. SetCheckState can uncheck even
        // within an exclusive group.
        SetCheckState(group[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}
