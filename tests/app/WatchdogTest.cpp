// The watchdog ends a running modal loop once the host window is gone, and only then.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "SnsApp.h"
#include "TavBL.h"
// Xlib's macros last: they clash with names in the headers above.
#include "X11TestWindow.h"

#include <unistd.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

TEST(WatchdogTest, EndsTheModalLoopOnlyAfterTheHostWindowIsGone) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    X11TestWindow host(display, getpid());
    TavEnsureGuiApplication();

    LaunchCommand command;
    command.hostWindow = static_cast<int32_t>(host.Id());
    SnsApp app(command);
    ASSERT_TRUE(app.PlayTimer(0, 1000));

    // While the host lives, several ticks pass and the box stays until we close it.
    bool closedByTest = false;
    QTimer::singleShot(2500, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            closedByTest = true;
            box->close();
        }
    });
    TavMessageBox(0, u"Host alive", u"Watchdog", MB_OK, 0);
    EXPECT_TRUE(closedByTest);

    QTimer::singleShot(200, [&] { host.Destroy(); });
    const auto start = Clock::now();
    EXPECT_EQ(TavMessageBox(0, u"Host closing", u"Watchdog", MB_OK, 0), IDOK);
    // One period after the window is gone at most, plus the tick in flight.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
    XCloseDisplay(display);
}

} // namespace
