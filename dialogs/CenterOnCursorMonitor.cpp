/*
 * Centres a window on the monitor nearest the mouse cursor. It reads the window and cursor
 * positions, takes the centre of that monitor's full rectangle rather than its work area, and
 * moves the window there without resizing it.
 */
#include "CenterOnCursorMonitor.h"

POINT CenteredTopLeft(const RECT& window, const RECT& monitor) {
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    // Example: a 300x200 window on a monitor spanning 0..1920 by 0..1080 gets the corner (810,
    // 440).
    return POINT{(monitor.left + monitor.right) / 2 - width / 2,
                 (monitor.top + monitor.bottom) / 2 - height / 2};
}

void CenterOnCursorMonitor(HWND window) {
    RECT rect{};
    POINT cursor{};
    if (!GetWindowRect(window, &rect) || !GetCursorPos(&cursor)) {
        return;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfo(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const POINT topLeft = CenteredTopLeft(rect, monitor.rcMonitor);
    SetWindowPos(window, 0, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // A second launch opens where the first one's window stands.
    TavAtlStepPastOtherInstances(window);
}
