#pragma once
// Window handles and the Win32-like window functions of the dialog framework.
//
// Handles: our own dialogs and their numbered controls get handles from a counter in
// 0x40000001..0x7FFFFFFF, a range X11 never uses for window ids (those keep their top
// three bits clear); any other non-zero value is taken as an X11 window id.
#include "TavAtlTypes.h"

#include <vector>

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

// Where a top-level window of ours opens (its frame's top-left corner, screen coordinates).
// `window` gives the size; `owner` (null for none) the rectangle it is centred on, else the
// screen under `cursor` (the nearest when the cursor is on none). It is moved as little as
// needed to lie whole on the screen holding the centre of what it was centred on (a window
// larger than that screen shows its top-left corner). While a window of another instance of
// the program has its top-left corner there (`taken`), it moves on by a cascade step down
// and right (up and left where that would leave the screen). `screens` are the screens'
// rectangles; with none, nothing is kept on a screen.
TAV_EXPORT POINT TavAtlPlaceWindow(const RECT& window, const RECT* owner, POINT cursor,
                                   const std::vector<RECT>& screens,
                                   const std::vector<POINT>& taken);

// The cascade step alone: `wanted` moved on down and right while a corner of `taken` is there.
TAV_EXPORT POINT TavAtlCascadePast(POINT wanted, const std::vector<POINT>& taken);

// Moves our top-level window on by the cascade step while a shown window of another instance
// of the program (another process of the same executable) has its top-left corner at the
// window's: two launches at once do not stack exactly. FALSE when it stays.
TAV_EXPORT BOOL TavAtlStepPastOtherInstances(HWND window);
