#include "FacebookStarterCalls.h"

#include <TavBL.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class GraphWaitWindowTest : public GraphServicesTest {};

// While a Graph call waits for its reply the UI thread goes on handling its events, and the
// wait window comes up: the program stays painted during every call.
TEST_F(GraphWaitWindowTest, EveryCallLeavesTheUiThreadFreeAndShowsTheWaitWindow) {
    TavEnsureGuiApplication();
    const std::u16string picture = WritePicture("p.png", "picture bytes");
    Fields fields{{u"id", u""}};
    const auto starters = EveryFacebookStarter(fields, picture);
    for (const auto& starter : starters) {
        // The service holds each answer back for a while, then answers normally.
        Server().Fail(StandinFailure::Stall("*", 1.5));
        int ticks = 0;
        bool windowShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++ticks;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                windowShown = windowShown || window->isVisible();
            }
        });
        watch.start(50);
        EXPECT_EQ(starter.start().code, kGraphSuccess) << starter.name;
        watch.stop();
        // 1.5 s at one tick each 50 ms: far more than a blocked thread would manage (none).
        EXPECT_GT(ticks, 10) << starter.name;
        EXPECT_TRUE(windowShown) << starter.name;
    }
}

} // namespace
