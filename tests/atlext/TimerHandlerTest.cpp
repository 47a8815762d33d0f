// The periodic callback of the application object.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

namespace {

// Records each callback's arguments and the thread it ran on, so the test can check them after the
// timer stops.
class Ticks : public CTavTimerHandler {
public:
    struct Tick {
        DWORD id;
        DWORD count;
        DWORD percent;
        Qt::HANDLE thread;
    };
    std::vector<Tick> ticks;
    int OnTimer(DWORD id, DWORD count, DWORD percent) override {
        ticks.push_back({id, count, percent, QThread::currentThreadId()});
        return 1;
    }
};

TEST(TimerHandler, TicksOncePerPeriodOnTheUiThread) {
    Ticks handler;
    QElapsedTimer clock;
    clock.start();
    // Id 3 with a 40 ms period, so three ticks take at least 3 × 40 = 120 ms, which the elapsed
    // check holds to. Counts run 1, 2, 3 with no gap.
    ASSERT_TRUE(handler.PlayTimer(3, 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handler.ticks.size() >= 3; }, 5000));
    const qint64 elapsed = clock.elapsed();
    handler.StopTimer();
    ASSERT_GE(handler.ticks.size(), 3u);
    EXPECT_GE(elapsed, 3 * 40);
    for (size_t i = 0; i < handler.ticks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handler.ticks[i].id, 3u);
        EXPECT_EQ(handler.ticks[i].count, i + 1);
        EXPECT_GE(handler.ticks[i].percent, 100u);
        EXPECT_EQ(handler.ticks[i].thread, QThread::currentThreadId());
    }
    const size_t stoppedAt = handler.ticks.size();
    // Waiting 120 ms, three periods, after StopTimer must add no tick.
    QTest::qWait(120);
    EXPECT_EQ(handler.ticks.size(), stoppedAt);
    // A zero id with a zero period is refused.
    EXPECT_FALSE(handler.PlayTimer(0, 0));
}

} // namespace
