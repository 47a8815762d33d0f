#pragma once
// Window handles and the Win32-like window functions of the dialog framework.
//
// Handles: our own dialogs and their numbered controls get handles from a counter in
// 0x40000001..0x7FFFFFFF, a range X11 never uses for window ids (those keep their top
// three bits clear); any other non-zero value is taken as an X11 window id.
#include "TavAtlTypes.h"

// True for our own windows while they exist, and for a foreign X11 window while the X
// server knows it (false when no X display is reachable).
TAV_EXPORT BOOL IsWindow(HWND window);

// The process that owns the window: ours for our windows, _NET_WM_PID for an X11
// window. Returns the owning thread (on Linux the main thread's id is the process id),
// 0 when unknown; *processId (may be null) gets the process id or 0.
TAV_EXPORT DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

// Geometry of our own windows in screen coordinates; FALSE for other handles.
TAV_EXPORT BOOL GetWindowRect(HWND window, RECT* rect);
// The client area, origin 0,0.
TAV_EXPORT BOOL GetClientRect(HWND window, RECT* rect);
// Moves and/or resizes (SWP_NOMOVE, SWP_NOSIZE); the z-order is never changed here.
TAV_EXPORT BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                             UINT flags);
// SW_HIDE hides, any other value shows. Returns whether the window was visible.
TAV_EXPORT BOOL ShowWindow(HWND window, int command);

// Mouse cursor position in screen coordinates.
TAV_EXPORT BOOL GetCursorPos(POINT* point);
// Monitors are the screens of the display; MONITOR_DEFAULTTONEAREST picks the closest
// when the point lies on none.
TAV_EXPORT HMONITOR MonitorFromPoint(POINT point, DWORD flags);
TAV_EXPORT BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);

// Delivers a message to a dialog's message map (or a hosted window's handler) and returns
// its result (0 when the map leaves it to the default handling or the handle is not ours). Safe
// from any thread: the call runs on the UI thread while the caller waits.
TAV_EXPORT LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window, message, wParam, lParam);
}

// A message id >= 0xC000, the same for the same name (case-insensitive) during the run.
TAV_EXPORT UINT RegisterWindowMessageW(const char16_t* name);

// Window timers of a dialog: WM_TIMER with wParam = id every `elapse` ms until killed.
// Setting an id again restarts it. The callback must be null.
TAV_EXPORT UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void* callback);
TAV_EXPORT BOOL KillTimer(HWND window, UINT_PTR id);

// Ends every running modal loop at once (dialogs return IDCANCEL, message boxes their
// cancel answer) and makes every later one return so without showing.
TAV_EXPORT void PostQuitMessage(int exitCode);

// For the other suite libraries: the QWidget behind one of our handles (null if none).
TAV_EXPORT void* TavAtlWidgetFromHandle(HWND window);
