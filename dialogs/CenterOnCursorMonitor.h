#pragma once
// Dialogs open centred on the monitor under the mouse cursor.
#include "TavAtlExt.h"

// Moves the window, keeping its size and z-order, to the centre of the whole monitor
// nearest to the cursor, then on by a cascade step while a window of another instance of
// the program stands there.
void CenterOnCursorMonitor(HWND window);

// Top-left corner that centres a window on a monitor; each halving truncates toward zero.
POINT CenteredTopLeft(const RECT& window, const RECT& monitor);
