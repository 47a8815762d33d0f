// The wait window of a background job, given up on with a user's real keys and clicks. Keys
// and clicks handed to the widgets (the dialog driver's) never pass through Qt's top-level
// window objects, where the input blocker once dropped them all.
#include "EventWait.h"
#include "FunctionJob.h"
#include "RealInput.h"
#include "TavBL.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A stalled peer: the job waits for `done` up to a bound well past what the test needs.
void WaitOnWorker(const std::function<bool()>& done) {
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         !done() && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(10ms);
    }
}

// The wait window in front, active, with its Cancel shown; null until then.
QPushButton* ShownCancel() {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr || !window->isVisible() || !window->isActiveWindow()) {
        return nullptr;
    }
    auto* cancel = window->findChild<QPushButton*>();
    return cancel != nullptr && cancel->isVisible() ? cancel : nullptr;
}

struct WayOut {
    const char* name;
    std::function<void(QPushButton* cancel)> act;
};

TEST(WaitWindowRealInput, EachWayOutEndsTheJobAsCancelledAndTheWindowGoesAtOnce) {
    TavEnsureGuiApplication();
    const WayOut ways[] = {
        {"click on Cancel", [](QPushButton* cancel) { RealClick(cancel); }},
        {"Escape", [](QPushButton*) { RealKeys("Escape"); }},
        {"Space on the focused Cancel", [](QPushButton*) { RealKeys("space"); }},
        {"Return on the focused Cancel", [](QPushButton*) { RealKeys("Return"); }},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        std::atomic<bool> acted{false};
        std::atomic<bool> cancelFocused{false};
        std::atomic<bool> windowGone{false};
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (acted) {
                windowGone = QApplication::activeModalWidget() == nullptr;
                return;
            }
            if (QPushButton* cancel = ShownCancel()) {
                cancelFocused = cancel->hasFocus();
                acted = true;
                way.act(cancel);
            }
        });
        user.start(20);
        FunctionJob job([&] {
            WaitOnWorker([] { return TavMstCancelRequested(); });
            if (TavMstCancelRequested()) {
                // The job ends some time after it noticed; the window is gone meanwhile.
                WaitOnWorker([&] { return windowGone.load(); });
            }
        });
        EXPECT_EQ(TavMstBeginThread(&job, 0), TAV_MST_CANCELLED);
        user.stop();
        EXPECT_TRUE(acted);
        EXPECT_TRUE(cancelFocused);
        EXPECT_TRUE(windowGone);
    }
}

// Counts the pointer coming in: X tells of it in the order of the input before it, and the
// blocker leaves it through, so it shows that earlier input has been handled.
class PointerComesIn : public QWidget {
public:
    std::atomic<int> entered{0};

protected:
    void enterEvent(QEnterEvent*) override { ++entered; }
};

TEST(WaitWindowRealInput, OtherWindowsTakeNoInputUntilTheJobEndsEvenAfterCancel) {
    TavEnsureGuiApplication();
    QPushButton post(QStringLiteral("Post"));
    post.setGeometry(40, 40, 200, 80);
    int posts = 0;
    QObject::connect(&post, &QPushButton::clicked, [&] { ++posts; });
    post.show();
    PointerComesIn marker;
    marker.setGeometry(400, 40, 120, 80);
    marker.show();
    ASSERT_TRUE(WaitFor([&] { return post.isVisible() && marker.isVisible(); }));

    bool cancelled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!cancelled) {
            if (ShownCancel() != nullptr) {
                cancelled = true;
                RealKeys("Escape");
            }
        } else if (QApplication::activeModalWidget() == nullptr) {
            // The window went, the job still runs: the click must not start another post.
            user.stop();
            RealClick(&post);
            RealClick(&marker);
        }
    });
    user.start(20);
    FunctionJob job([&] { WaitOnWorker([&] { return marker.entered.load() > 0; }); });
    EXPECT_EQ(TavMstBeginThread(&job, 0), TAV_MST_CANCELLED);
    user.stop();
    ASSERT_GT(marker.entered.load(), 0) << "the input after Cancel never arrived";
    EXPECT_EQ(posts, 0);

    // The same click once the job has ended is taken: the one above was refused, not lost.
    RealClick(&post);
    EXPECT_TRUE(WaitFor([&] { return posts == 1; }, 20000));
}

} // namespace
