#include "DialogPreFilter.h"

#include "TavBL.h"

UINT ContextHelpMessage() {
    // Registered on first use rather than during static initialisation, which would load
    // the dialog framework before the program's library loader is in place.
    static const UINT id = RegisterWindowMessageW(HDLGM_CONTEXT_HELP);
    return id;
}

bool DialogPreFilter(CTavDialogEx& dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result, DWORD alreadyHandled) {
    if (alreadyHandled != 0) {
        return false;
    }
    switch (message) {
    case WM_GESTURENOTIFY:
        return GetGestureEngine()->OnGestureNotify(window, wParam, lParam, &result) != 0;
    case WM_GESTURE:
        return GetGestureEngine()->OnGesture(window, wParam, lParam, &result) != 0;
    case WM_DESTROY:
        // Lets the gesture engine forget the window; never counts as handled.
        GetGestureEngine()->OnDestroy(window, wParam, lParam, &result);
        return false;
    case WM_COMMAND:
        if (wParam == MAKEWPARAM(ID_HELP_BUTTON, BN_CLICKED)) {
            result = 0;
            dialog.OnHelpButton();
            return true;
        }
        return false;
    default:
        break;
    }
    if (message == ContextHelpMessage()) {
        BOOL handled = TRUE;
        result = dialog.OnContextHelp(message, wParam, lParam, handled);
        return handled != FALSE;
    }
    return false;
}
