#pragma once
// Accessible names for the controls of a dialog made from a template.

#include <QString>

class QWidget;

namespace atlext {

// A label's text as a name: without its access key ("&Name", "이름(&N)") and without the
// colon that ends it.
QString NameFromLabel(const QString& labelText);

// Names every control of the window that a screen reader would otherwise read badly: an
// edit or list takes its label's text (its buddy), a button that shows only a picture or a
// sign ("←", "+") takes its tool tip, and controls that would share a name are told apart by
// the title of the group they are in. Names already given are kept.
void NameControlsForScreenReaders(QWidget* window);

} // namespace atlext
