#pragma once
// Relating a new top-level window of ours to its owner: one of our windows, or a foreign
// X11 window (as transient parent, on the X11 platform only).
#include "TavWinTypes.h"

class QWidget;

namespace atlext {

// False when the owner is none or no longer exists: the window stands alone.
bool SetOwnerWindow(QWidget* window, HWND owner);

// Moves the window, keeping its size, to where TavAtlPlaceWindow puts it: centred on its
// owner (one of our windows or a foreign X11 window) when that exists, else on the screen
// under the mouse cursor; past other instances' windows; on the screen.
void PlaceOverOwner(QWidget* window, HWND owner);

} // namespace atlext
