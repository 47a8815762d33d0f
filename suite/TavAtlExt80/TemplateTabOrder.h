#pragma once
// A template's tab order, applied once the dialog has built its controls. Qt's loader applies
// it while it loads, when controls the dialog builds later inside a template's frame (the
// file list, the places bar, the folder tree) do not exist yet: they ended up after the
// last control of the chain.
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace atlext {

// Takes the template's tab stops (control names, in order) out of its text, so that Qt's
// loader neither applies them early nor warns about controls the dialog builds later.
QStringList TakeTabOrder(std::string& uiBytes);

// Chains the named controls of the window in the given order, each with the widgets inside it
// (a frame with the list the dialog built in it); a name no control has (a control this
// dialog does not build) is passed over.
void ApplyTabOrder(QWidget* window, const QStringList& names);

} // namespace atlext
