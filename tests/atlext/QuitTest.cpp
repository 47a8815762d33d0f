// PostQuitMessage ends the whole modal stack and every later modal loop.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

namespace {

// One scenario in order: quitting is permanent for the process.
TEST(Quit, EndsRunningLoopsAndLaterOnesReturnAtOnce) {
    RecordingDialog outer;
    RecordingDialog inner;
    int boxAnswer = 0;
    INT_PTR innerResult = 0;
    outer.whenShown = [&](RecordingDialog& o) {
        inner.whenShown = [&](RecordingDialog&) {
            // A message box inside the inner dialog; the quit arrives while it is open,
            // like the watchdog's tick.
            QTimer::singleShot(50, [] { PostQuitMessage(0); });
            boxAnswer = TavMessageBox(0, u"Keep going?", nullptr, MB_YESNO, 0);
        };
        innerResult = inner.DoModal();
        EXPECT_FALSE(o.calls.empty());
    };
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(boxAnswer, IDNO);
    // Both dialogs were torn down in order.
    const std::vector<std::string> full{"init", "end", "destroy", "ncdestroy"};
    EXPECT_EQ(outer.calls, full);
    EXPECT_EQ(inner.calls, full);

    RecordingDialog later;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(later.DoModal(), IDCANCEL);
    EXPECT_TRUE(later.calls.empty()); // never created
    EXPECT_EQ(TavMessageBox(0, u"Shown?", nullptr, MB_OKCANCEL, 0), IDCANCEL);
    EXPECT_EQ(TavMessageBox(0, u"Shown?", nullptr, MB_OK, 0), IDOK);
    EXPECT_LT(clock.elapsed(), 1000);
}

} // namespace
