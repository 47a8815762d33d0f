#include "TavBL.h"

// X11 delivers no gesture messages, so the engine never consumes one.

int CTavGestureEngine::OnGesture(HWND, WPARAM, LPARAM, LRESULT*) {
    return 0;
}

int CTavGestureEngine::OnGestureNotify(HWND, WPARAM, LPARAM, LRESULT*) {
    return 0;
}

int CTavGestureEngine::OnDestroy(HWND, WPARAM, LPARAM, LRESULT*) {
    return 0;
}

CTavGestureEngine* GetGestureEngine() {
    static CTavGestureEngine engine;
    return &engine;
}
