#pragma once
// Waiting in tests for what arrives through the event loop (the browser engine's
// notifications, windows that close later).
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Handles events until `done` holds; false when it still does not after `limitMs` (a
// bound for a hung engine, not a timing expectation).
inline bool WaitFor(const std::function<bool()>& done, int limitMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside a running event loop windows closed with deleteLater need this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
