#pragma once
// Relating a new top-level window of ours to its owner: one of our windows, or a foreign
// X11 window (as transient parent, on the X11 platform only).
#include "TavWinTypes.h"

class QWidget;

namespace atlext {

void SetOwnerWindow(QWidget* window, HWND owner);

} // namespace atlext
