#pragma once
// Turns the Qt signals of a template's control into the dialog's Win32 messages.
class QWidget;

namespace atlext {

class DialogState;

void WireControl(DialogState& dialog, int id, QWidget* control);

} // namespace atlext
