#pragma once
// Questions about foreign X11 windows, asked on a connection of our own so they work
// whatever Qt platform the dialogs use.
#include "TavWinTypes.h"

#include <vector>

namespace atlext {

// Whether the X server knows the window; false without a reachable display.
bool X11WindowExists(HWND window);
// The window's _NET_WM_PID, 0 when unset or unknown.
DWORD X11WindowProcessId(HWND window);
// The window's place on the screen with its frame (_NET_FRAME_EXTENTS) when it has one;
// false when the server does not know it.
bool X11WindowFrame(HWND window, RECT& frame);
// Top-left corners (with frames) of the shown top-level windows of other processes running
// this program's executable; empty without a display.
std::vector<POINT> X11OtherInstanceCorners();

} // namespace atlext
