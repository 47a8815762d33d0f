#pragma once
// Windows that other suite libraries create inside ours (the browser's), so that they
// take part in the framework's handles and SendMessageW.
#include "TavAtlTypes.h"

// Receives what is sent to a hosted window, on the UI thread.
using TavAtlMessageHandler = LRESULT (*)(void* context, UINT message, WPARAM wParam, LPARAM lParam);

// Gives `widget` (a QWidget*) a handle of its own, released when the widget is destroyed;
// SendMessageW to that handle calls `handler` with `context`. 0 for a null widget.
TAV_EXPORT HWND TavAtlAttachWindow(void* widget, TavAtlMessageHandler handler, void* context);

// Win32's GetWindowTextW: the window's text (a window's title) cut to maxCount - 1 units
// and NUL-terminated; returns the units copied (0 for an unknown window).
TAV_EXPORT int GetWindowTextW(HWND window, char16_t* buffer, int maxCount);
