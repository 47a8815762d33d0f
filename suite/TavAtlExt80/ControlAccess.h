#pragma once
// Win32-style access to the Qt widgets behind control handles, shared by the control
// wrappers and the data exchange.
#include "TavWinTypes.h"

#include <QString>

#include <string>

class QWidget;

namespace atlext {

inline QString FromU16(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

inline std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
}

// The text a Win32 control would give: multi-line edits with "\r\n" line breaks.
QString ControlText(const QWidget* control);
bool SetControlText(QWidget* control, const QString& text);

// Check state of a check box or radio button (BST_*); -1 for other widgets.
int CheckState(const QWidget* control);
// Unchecking also works for a radio button of an exclusive group.
void SetCheckState(QWidget* control, int state);

} // namespace atlext
