// The Win32-like window functions over our handle registry and the X server.
#include "DialogState.h"
#include "HandleRegistry.h"
#include "TavAtlWindows.h"
#include "X11Windows.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMetaObject>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <unistd.h>

using namespace atlext;

namespace {

// RECT right and bottom lie one past the last pixel: a QRect at 10,20 sized 30x40 gives {10, 20,
// 40, 60}.
RECT ToRect(const QRect& rect) {
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Without an application, or under a non-GUI QCoreApplication, the list is empty and callers find
// no screens.
QList<QScreen*> Screens() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::screens()
                                                                        : QList<QScreen*>();
}

// QRect right() and bottom() are the last pixels inside, so the result is 0 inside the rect: for x
// from 0 to 99, a point at x 105 gives dx 6.
long long DistanceSquared(const QRect& rect, const QPoint& point) {
    const long long dx = point.x() < rect.left()    ? rect.left() - point.x()
                         : point.x() > rect.right() ? point.x() - rect.right()
                                                    : 0;
    const long long dy = point.y() < rect.top()      ? rect.top() - point.y()
                         : point.y() > rect.bottom() ? point.y() - rect.bottom()
                                                     : 0;
    return dx * dx + dy * dy;
}

// A comparator of our own keeps the map's code private to the library.
struct NameLess {
    bool operator()(const QString& a, const QString& b) const { return a < b; }
};

// A handler registered on the entry takes the message first. Otherwise only a dialog's own window
// (controlId 0) dispatches to its dialog; unknown handles and controls without a handler answer 0.
LRESULT SendOnUiThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowEntry* entry = FindWindow(window);
    if (entry && entry->handler) {
        return entry->handler(entry->handlerContext, message, wParam, lParam);
    }
    if (!entry || !entry->dialog || entry->controlId != 0) {
        return 0;
    }
    return entry->dialog->Dispatch(message, wParam, lParam);
}

} // namespace

// The registry decides for our own handles; any other handle is checked with the X server.
BOOL IsWindow(HWND window) {
    if (IsOwnHandle(window)) {
        return IsLiveOwnWindow(window) ? TRUE : FALSE;
    }
    return X11WindowExists(window) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
    DWORD pid = 0;
    if (IsOwnHandle(window)) {
        // A live own window belongs to this process, and a dead one gives 0.
        pid = IsLiveOwnWindow(window) ? static_cast<DWORD>(getpid()) : 0;
    } else {
        pid = X11WindowProcessId(window);
    }
    // processId may be null; the id is returned either way.
    if (processId) {
        *processId = pid;
    }
    return pid;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    const QWidget* widget = WidgetOf(window);
    if (!widget || !rect) {
        return FALSE;
    }
    const QRect frame = widget->frameGeometry();
    *rect = ToRect(widget->isWindow() ? frame : QRect(widget->mapToGlobal(QPoint()), frame.size()));
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    const QWidget* widget = WidgetOf(window);
    if (!widget || !rect) {
        return FALSE;
    }
    *rect = RECT{0, 0, widget->width(), widget->height()};
    return TRUE;
}

// The insert-after handle is ignored, and only SWP_NOSIZE and SWP_NOMOVE are read from the flags.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
    QWidget* widget = WidgetOf(window);
    if (!widget) {
        return FALSE;
    }
    if (!(flags & SWP_NOSIZE)) {
        widget->resize(cx, cy);
    }
    if (!(flags & SWP_NOMOVE)) {
        widget->move(x, y);
    }
    return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
    QWidget* widget = WidgetOf(window);
    if (!widget) {
        return FALSE;
    }
    // Returns the earlier visibility, not success; every command other than SW_HIDE shows the
    // widget.
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    widget->setVisible(command != SW_HIDE);
    // A control shown in a laid-out dialog gets its room: the dialog grows to fit, as it
    // was sized when it was made, instead of squeezing its other controls.
    QWidget* dialog = widget->window();
    if (command != SW_HIDE && dialog != widget && dialog->layout()) {
        // Activating first lets the size hints include the control just shown.
        dialog->layout()->activate();
        QSize needed = dialog->minimumSizeHint();
        // Wrapped texts need more height than the minimum at the dialog's width.
        needed.setHeight(std::max(needed.height(), dialog->heightForWidth(dialog->width())));
        // expandedTo only grows the dialog; it never shrinks it.
        dialog->resize(dialog->size().expandedTo(needed));
    }
    return wasVisible;
}

BOOL GetCursorPos(POINT* point) {
    if (!point || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return FALSE;
    }
    const QPoint position = QCursor::pos();
    *point = POINT{position.x(), position.y()};
    return TRUE;
}

// A monitor handle is the screen's position in the screen list, plus one.
HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    const QList<QScreen*> screens = Screens();
    // With no screens the handle is 0 whatever the flags.
    if (screens.isEmpty()) {
        return 0;
    }
    const QPoint position(point.x, point.y);
    qsizetype nearest = 0;
    long long nearestDistance = LLONG_MAX;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const long long distance = DistanceSquared(screens.at(i)->geometry(), position);
        // The first screen holding the point wins at once.
        if (distance == 0) {
            return static_cast<HMONITOR>(i + 1);
        }
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    // For a point outside every screen, NEAREST takes the closest by squared distance (the
    // earliest on a tie) and PRIMARY takes the primary screen; any other flag gives 0.
    switch (flags) {
    case MONITOR_DEFAULTTONEAREST:
        return static_cast<HMONITOR>(nearest + 1);
    case MONITOR_DEFAULTTOPRIMARY:
        return static_cast<HMONITOR>(screens.indexOf(QGuiApplication::primaryScreen()) + 1);
    default:
        return 0;
    }
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    const QList<QScreen*> screens = Screens();
    // Only handles from 1 to the screen count are accepted: with two screens, 2 is valid and 3
    // fails.
    if (!info || monitor == 0 || monitor > static_cast<HMONITOR>(screens.size())) {
        return FALSE;
    }
    const QScreen* screen = screens.at(static_cast<qsizetype>(monitor - 1));
    info->rcMonitor = ToRect(screen->geometry());
    info->rcWork = ToRect(screen->availableGeometry());
    info->dwFlags = screen == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    QCoreApplication* application = QCoreApplication::instance();
    // On the application's thread, or with no application, the call is direct. Otherwise the
    // caller blocks until the GUI thread has run it, so result and the arguments captured by
    // reference are still alive.
    if (!application || QThread::currentThread() == application->thread()) {
        return SendOnUiThread(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    QMetaObject::invokeMethod(
        application, [&] { result = SendOnUiThread(window, message, wParam, lParam); },
        Qt::BlockingQueuedConnection);
    return result;
}

UINT RegisterWindowMessageW(const char16_t* name) {
    static std::mutex mutex;
    static std::map<QString, UINT, NameLess> messages;
    if (!name || !*name) {
        return 0;
    }
    // Case-folding makes names that differ only in case share one id.
    const QString key = QString::fromUtf16(name).toCaseFolded();
    std::lock_guard lock(mutex);
    // Ids count up from 0xC000 in order of first use, and emplace keeps an existing entry: "A",
    // "B", "a" give 0xC000, 0xC001, 0xC000.
    const UINT next = 0xC000 + static_cast<UINT>(messages.size());
    return messages.emplace(key, next).first->second;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void* callback) {
    const WindowEntry* entry = FindWindow(window);
    // Only a dialog's own window gets a timer; a callback makes the call fail with 0.
    if (callback || !entry || !entry->dialog || entry->controlId != 0) {
        return 0;
    }
    return entry->dialog->SetTimer(id, elapse);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    const WindowEntry* entry = FindWindow(window);
    // Timers live on dialogs only, so any other handle gives FALSE.
    if (!entry || !entry->dialog || entry->controlId != 0) {
        return FALSE;
    }
    return entry->dialog->KillTimer(id) ? TRUE : FALSE;
}

void* TavAtlWidgetFromHandle(HWND window) {
    return WidgetOf(window);
}
