/*
 * Start takes a mark and starts the instruction count; the filter that the constructor installs on
 * the window catches its first paint, stops the count, prints the wall and CPU milliseconds since
 * the mark and queues the close callback.
 */
#include "FirstPaint.h"
#include "BenchSupport.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

FirstPaint::Mark FirstPaint::Now() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    // The process CPU clock is turned into milliseconds, so 2 s and 500000 ns give 2000.5.
    return {Clock::now(),
            static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6};
}

FirstPaint::Mark FirstPaint::Start() {
    const Mark start = Now();
    ToggleInstructionCount();
    return start;
}

FirstPaint::FirstPaint(QWidget* window, Mark start, std::function<void()> close)
    : QObject(window), start_(start), close_(std::move(close)) {
    window->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // painted_ makes later paints pass through, so the count is stopped and the line printed once.
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        ToggleInstructionCount();
        const Mark now = Now();
        const std::chrono::duration<double, std::milli> wall = now.wall - start_.wall;
        std::printf("%.3f %.3f\n", wall.count(), now.cpuMs - start_.cpuMs);
        std::fflush(stdout);
        // A zero timer runs close from the event loop after the paint event has been handled, not
        // inside it.
        QTimer::singleShot(0, close_);
    }
    return QObject::eventFilter(watched, event);
}
