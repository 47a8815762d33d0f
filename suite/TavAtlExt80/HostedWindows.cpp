/*
 * Lets other libraries give a widget a handle with a message handler. Also copies a window's text
 * into a caller's UTF-16 buffer.
 */
#include "ControlAccess.h"
#include "HandleRegistry.h"
#include "TavAtlHostedWindows.h"

#include <QWidget>

#include <algorithm>

using namespace atlext;

HWND TavAtlAttachWindow(void* widget, TavAtlMessageHandler handler, void* context) {
    if (!widget) {
        return 0;
    }
    // If the widget already had a handle, that handle is returned and its handler replaced.
    const HWND window = RegisterWindow(static_cast<QWidget*>(widget), nullptr, 0);
    if (WindowEntry* entry = FindWindow(window)) {
        entry->handler = handler;
        entry->handlerContext = context;
    }
    return window;
}

int GetWindowTextW(HWND window, char16_t* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) {
        return 0;
    }
    const QString text = ControlText(WidgetOf(window));
    // One unit is kept for the terminator: "Hello" with maxCount 4 copies "Hel" and returns 3.
    const int count = std::min(static_cast<int>(text.size()), maxCount - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, buffer);
    buffer[count] = u'\0';
    return count;
}
