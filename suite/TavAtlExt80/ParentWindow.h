#pragma once
// Relating a new top-level window of ours to its owner: one of our windows, or a foreign
// X11 window (as transient parent, on the X11 platform only).
#include "TavWinTypes.h"

class QWidget;

namespace atlext {

// False when the owner is none or no longer exists: the window stands alone.
bool SetOwnerWindow(QWidget* window, HWND owner);

// Moves the window, keeping its size, to the centre of the screen under the mouse cursor
// (the nearest screen when the cursor is on none): where a window without an owner opens.
void CenterOnCursorScreen(QWidget* window);

} // namespace atlext
