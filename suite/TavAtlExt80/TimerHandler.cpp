/*
 * Runs the periodic timer of CTavTimerHandler on a single-shot Qt precise timer kept in impl_.
 * PlayTimer builds it once and restarts its count, each timeout goes through PeriodicTimer::Fire
 * to the handler's OnTimer, StopTimer pauses it, and ReleaseTimer deletes it.
 */
#include "TavAtlServices.h"
#include "TavBL.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Ticks come only once a full period has passed since the previous one: a timer that
// wakes early waits for the rest.
struct PeriodicTimer {
    CTavTimerHandler* handler = nullptr;
    QTimer timer;
    QElapsedTimer sinceLastTick;
    DWORD id = 0;
    DWORD period = 0;
    DWORD ticks = 0;

    void Fire() {
        const qint64 elapsed = sinceLastTick.elapsed();
        // An early wake restarts only for the rest and gives no tick: with a period of 100 and 95
        // ms elapsed, the timer restarts for 5 ms.
        if (elapsed < period) {
            timer.start(static_cast<int>(period - elapsed));
            return;
        }
        sinceLastTick.restart();
        timer.start(static_cast<int>(period));
        // The tick count starts at 1 after each PlayTimer, and the last value is the elapsed time
        // in percent of the period: 150 ms against 100 gives 150.
        handler->OnTimer(id, ++ticks, static_cast<DWORD>(elapsed * 100 / period));
    }
};

PeriodicTimer* Timer(void* impl) {
    return static_cast<PeriodicTimer*>(impl);
}

} // namespace

BOOL CTavTimerHandler::PlayTimer(DWORD timerId, DWORD periodMs) {
    if (periodMs == 0) {
        return FALSE;
    }
    TavEnsureGuiApplication();
    // Later calls reuse the same object, replacing the id and the period and resetting the count.
    if (!impl_) {
        auto* timer = new PeriodicTimer();
        timer->handler = this;
        // Single-shot, so Fire chooses each next start itself.
        timer->timer.setSingleShot(true);
        timer->timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer->timer, &QTimer::timeout, [timer] { timer->Fire(); });
        impl_ = timer;
    }
    PeriodicTimer* timer = Timer(impl_);
    timer->id = timerId;
    timer->period = periodMs;
    timer->ticks = 0;
    timer->sinceLastTick.start();
    timer->timer.start(static_cast<int>(periodMs));
    return TRUE;
}

void CTavTimerHandler::StopTimer() {
    if (impl_) {
        Timer(impl_)->timer.stop();
    }
}

void CTavTimerHandler::ReleaseTimer() {
    delete Timer(impl_);
    // A later PlayTimer builds a new timer object.
    impl_ = nullptr;
}
