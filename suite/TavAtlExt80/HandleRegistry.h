#pragma once
// Handles of our own windows: dialogs and their numbered controls.
#include "TavAtlControls.h"
#include "TavAtlHostedWindows.h"

class QWidget;

namespace atlext {

class DialogState;

struct WindowEntry {
    QWidget* widget = nullptr;
    DialogState* dialog = nullptr; // the dialog the window belongs to
    int controlId = 0;             // 0 for the dialog window itself
    // Set for windows of other libraries: what SendMessageW delivers to.
    TavAtlMessageHandler handler = nullptr;
    void* handlerContext = nullptr;
    // Wrappers that FromHandle hands out, valid while the window exists.
    CHDCWnd wnd;
    CHDCButton button;
    CHDCBitmapButton bitmapButton;
    CHDCEditBase editBase;
    CHDCEdit edit;
    CHDCComboBox combo;
    CHDCImageListListCtrl list;
};

// Gives the widget a handle; it is released when the widget is destroyed.
HWND RegisterWindow(QWidget* widget, DialogState* dialog, int controlId);
void UnregisterWindow(HWND window);
// UI thread only: the entry of a live window, or null.
WindowEntry* FindWindow(HWND window);
QWidget* WidgetOf(HWND window);
HWND HandleOf(const QWidget* widget);
bool IsOwnHandle(HWND window);
// Any thread: whether the handle names a live window of ours.
bool IsLiveOwnWindow(HWND window);

// The wrapper of `kind` kept in the window's entry; for an unknown handle a wrapper
// without a window, whose operations do nothing.
template <typename Wrapper> Wrapper* KeptWrapper(HWND window, Wrapper WindowEntry::*kind) {
    if (WindowEntry* entry = FindWindow(window)) {
        return &(entry->*kind);
    }
    static Wrapper none;
    none.m_hWnd = 0;
    return &none;
}

} // namespace atlext
