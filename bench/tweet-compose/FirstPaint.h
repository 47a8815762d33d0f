#pragma once
// Reports the time from a start mark to a window's first paint, then closes it.
#include <QObject>
#include <QWidget>

#include <chrono>
#include <functional>

class FirstPaint : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    // Wall clock and the process's CPU time at one moment.
    struct Mark {
        Clock::time_point wall;
        double cpuMs;
    };
    static Mark Now();
    // Now(), and the start of the instruction count that the first paint stops.
    static Mark Start();

    // Watches `window`; on its first paint prints the wall and CPU milliseconds since
    // `start` and runs `close` from the event loop.
    FirstPaint(QWidget* window, Mark start, std::function<void()> close);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Mark start_;
    std::function<void()> close_;
    bool painted_ = false;
};
