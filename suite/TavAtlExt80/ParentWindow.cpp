#include "ParentWindow.h"
#include "HandleRegistry.h"
#include "X11Windows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace atlext {

void SetOwnerWindow(QWidget* window, HWND owner) {
    if (!owner) {
        return;
    }
    if (QWidget* parent = WidgetOf(owner)) {
        window->setParent(parent, window->windowFlags());
        return;
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !X11WindowExists(owner)) {
        return;
    }
    window->winId();
    QWindow* host = QWindow::fromWinId(static_cast<WId>(owner));
    // Owned by our window (as an object, not as a child window), so it goes with it.
    static_cast<QObject*>(host)->setParent(window);
    window->windowHandle()->setTransientParent(host);
}

} // namespace atlext
