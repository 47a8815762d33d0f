#pragma once
// Questions about foreign X11 windows, asked on a connection of our own so they work
// whatever Qt platform the dialogs use.
#include "TavWinTypes.h"

namespace atlext {

// Whether the X server knows the window; false without a reachable display.
bool X11WindowExists(HWND window);
// The window's _NET_WM_PID, 0 when unset or unknown.
DWORD X11WindowProcessId(HWND window);

} // namespace atlext
