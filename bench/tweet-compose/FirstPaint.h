#pragma once
// Reports the time from a start mark to a window's first paint, then closes it.
#include <QObject>
#include <QWidget>

#include <chrono>
#include <functional>

class FirstPaint : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    // Watches `window`; on its first paint prints the milliseconds since `start` and
    // runs `close` from the event loop.
    FirstPaint(QWidget* window, Clock::time_point start, std::function<void()> close);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Clock::time_point start_;
    std::function<void()> close_;
    bool painted_ = false;
};
