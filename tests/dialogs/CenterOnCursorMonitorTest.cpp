/*
 * Checks the top-left corner CenteredTopLeft gives to centre a window's rectangle on a monitor's
 * whole rectangle.
 */
#include "CenterOnCursorMonitor.h"

#include <gtest/gtest.h>

namespace {

TEST(CenteredTopLeftTest, CentresOnTheWholeMonitorTruncatingTowardZero) {
    struct Case {
        RECT window;
        RECT monitor;
        LONG left;
        LONG top;
    };
    // Each expected corner is the monitor's centre minus half the window's size, both halved with
    // truncation: 960 - 400/2 = 760 in the first case.
    const Case cases[] = {
        {{10, 20, 410, 320}, {0, 0, 1920, 1080}, 760, 390},
        {{0, 0, 401, 301}, {0, 0, 1921, 1081}, 760, 390},
        // Monitor left of the primary: (-1921 + -1) / 2 = -961, not -962.
        {{5, 5, 406, 306}, {-1921, -1, -1, 1079}, -961 - 200, 539 - 150},
        {{-500, -500, -99, -199}, {-3, -3, 0, 0}, -1 - 200, -1 - 150},
    };
    for (const Case& test : cases) {
        const POINT topLeft = CenteredTopLeft(test.window, test.monitor);
        EXPECT_EQ(topLeft.x, test.left);
        EXPECT_EQ(topLeft.y, test.top);
    }
}

} // namespace
