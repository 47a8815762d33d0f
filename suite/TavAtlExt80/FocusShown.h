#pragma once
// Showing a modal window of ours with its focus visible from the start.

class QWidget;

namespace atlext {

// Shows the window with its focused control drawn as focused. Qt draws the focus frame of
// buttons, check boxes and radio buttons only once a Tab has moved the focus in the window (and
// showing a window forgets that); the control a window opens on is where the first key
// goes, so it shows its focus at once.
void ShowWithFocusShown(QWidget* window);

} // namespace atlext
