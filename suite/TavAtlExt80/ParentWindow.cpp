/*
 * Ties new top-level widgets to an owner window and moves them to a chosen place. The owner may be
 * one of our own widgets found by handle, which becomes the Qt parent, or a foreign X11 window,
 * which becomes the transient parent. PlaceOverOwner gathers the owner's frame, every screen's
 * geometry, the cursor position and other instances' window corners. It then lets
 * TavAtlPlaceWindow pick the top-left point. TavAtlStepPastOtherInstances moves an already placed
 * window of ours only when TavAtlCascadePast finds its corner taken.
 */
#include "ParentWindow.h"
#include "HandleRegistry.h"
#include "TavAtlWindows.h"
#include "X11Windows.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace atlext {
namespace {

// Right and bottom lie one past the last pixel. For example, left 10 with width 100 gives right
// 110.
RECT ToRect(const QRect& rect) {
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

} // namespace

bool SetOwnerWindow(QWidget* window, HWND owner) {
    if (!owner) {
        return false;
    }
    if (QWidget* parent = WidgetOf(owner)) {
        // Passing the current flags keeps the widget a window. The one-argument setParent would
        // reset the flags and embed it as a child.
        window->setParent(parent, window->windowFlags());
        return true;
    }
    // A foreign handle can only be used as an X11 window id on the xcb platform, and only while
    // that window still exists.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !X11WindowExists(owner)) {
        return false;
    }
    // Forces creation of the native window, so windowHandle() below is not null.
    window->winId();
    QWindow* host = QWindow::fromWinId(static_cast<WId>(owner));
    // Owned by our window (as an object, not as a child window), so it goes with it.
    static_cast<QObject*>(host)->setParent(window);
    window->windowHandle()->setTransientParent(host);
    return true;
}

void PlaceOverOwner(QWidget* window, HWND owner) {
    RECT ownerFrame{};
    bool owned = false;
    if (const QWidget* ours = owner ? WidgetOf(owner) : nullptr) {
        ownerFrame = ToRect(ours->window()->frameGeometry());
        owned = true;
    } else if (owner) {
        // The owned flag stays false when the X11 frame cannot be read, so placement falls back to
        // the screen under the cursor.
        owned = X11WindowFrame(owner, ownerFrame);
    }
    std::vector<RECT> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(ToRect(screen->geometry()));
    }
    const QPoint cursor = QCursor::pos();
    const POINT place =
        TavAtlPlaceWindow(ToRect(window->frameGeometry()), owned ? &ownerFrame : nullptr,
                          POINT{cursor.x(), cursor.y()}, screens, X11OtherInstanceCorners());
    window->move(place.x, place.y);
}

} // namespace atlext

BOOL TavAtlStepPastOtherInstances(HWND window) {
    QWidget* widget = atlext::WidgetOf(window);
    if (!widget || !widget->isWindow()) {
        return FALSE;
    }
    const QPoint corner = widget->frameGeometry().topLeft();
    const POINT place =
        TavAtlCascadePast(POINT{corner.x(), corner.y()}, atlext::X11OtherInstanceCorners());
    // An unchanged corner means nothing was in the way: the window is left alone and FALSE is
    // returned.
    if (place.x == corner.x() && place.y == corner.y()) {
        return FALSE;
    }
    widget->move(place.x, place.y);
    return TRUE;
}
