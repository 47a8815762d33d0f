#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>

FirstPaint::FirstPaint(QWidget* window, Clock::time_point start, std::function<void()> close)
    : QObject(window), start_(start), close_(std::move(close)) {
    window->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start_;
        std::printf("%.3f\n", elapsed.count());
        std::fflush(stdout);
        QTimer::singleShot(0, close_);
    }
    return QObject::eventFilter(watched, event);
}
