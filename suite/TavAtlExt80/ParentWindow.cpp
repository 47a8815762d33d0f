#include "ParentWindow.h"
#include "HandleRegistry.h"
#include "TavAtlWindows.h"
#include "X11Windows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace atlext {

bool SetOwnerWindow(QWidget* window, HWND owner) {
    if (!owner) {
        return false;
    }
    if (QWidget* parent = WidgetOf(owner)) {
        window->setParent(parent, window->windowFlags());
        return true;
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !X11WindowExists(owner)) {
        return false;
    }
    window->winId();
    QWindow* host = QWindow::fromWinId(static_cast<WId>(owner));
    // Owned by our window (as an object, not as a child window), so it goes with it.
    static_cast<QObject*>(host)->setParent(window);
    window->windowHandle()->setTransientParent(host);
    return true;
}

void CenterOnCursorScreen(QWidget* window) {
    POINT cursor{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetCursorPos(&cursor) ||
        !GetMonitorInfo(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    // The same rounding as the dialogs that centre themselves.
    const RECT& area = monitor.rcMonitor;
    const QSize size = window->frameGeometry().size();
    window->move((area.left + area.right) / 2 - size.width() / 2,
                 (area.top + area.bottom) / 2 - size.height() / 2);
}

} // namespace atlext
