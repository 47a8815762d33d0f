/*
 * Tests TavMstBeginThread, which runs a FunctionJob on another thread and returns only when the
 * job ends, while the calling thread keeps serving Qt events. During the job it shows a modal wait
 * window with a label and progress bar, blocks other input and lets Cancel or Escape end the job.
 * In each test a QTimer probe on the calling thread inspects the active modal widget, while the
 * job uses WaitFor to hold until the probe has reported. This ordering keeps the window on screen
 * long enough to be seen. Job and probe share only atomics and locals that are read after
 * BeginThread returns.
 */
#include "FunctionJob.h"
#include "TavBL.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Waits, within a generous bound, for a condition set by another thread.
bool WaitFor(const std::function<bool()>& condition) {
    // 500 tries of 10 ms give about five seconds; on timeout it returns false, so a broken handoff
    // fails an expectation instead of hanging the run.
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The job can set 7 only if the 20 ms timer fires while BeginThread is waiting, so passing proves
// the caller's event loop keeps running.
TEST(BackgroundThread, RunsOnAWorkerWhileTheUiThreadKeepsServingEvents) {
    TavEnsureGuiApplication();
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);

    std::atomic<bool> timerFired{false};
    QTimer::singleShot(20, [&] { timerFired = true; });
    std::thread::id runThread;
    int result = 0;
    FunctionJob job([&] {
        runThread = std::this_thread::get_id();
        // Finishes only if the UI thread delivered its timer meanwhile.
        if (WaitFor([&] { return timerFired.load(); }))
            result = 7;
    });
    EXPECT_EQ(TavMstBeginThread(&job, 4), 0);
    // runThread and result are plain variables, read only after BeginThread has returned.
    EXPECT_NE(runThread, std::this_thread::get_id());
    EXPECT_EQ(result, 7); // written by Run, visible after return
}

TEST(BackgroundThread, ShowsAWaitWindowWithProgressForALongJob) {
    TavEnsureGuiApplication();
    std::atomic<int> progressValue{-1};
    std::atomic<bool> progressSeen{false};
    // Ticks every 20 ms on the calling thread and records the bar only when both the modal window
    // and its bar are visible.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* bar = modal ? modal->findChild<QProgressBar*>() : nullptr;
        if (modal && modal->isVisible() && bar && bar->isVisible()) {
            progressValue = bar->value();
            progressSeen = true;
        }
    });
    probe.start(20);
    FunctionJob job([&] {
        // With 250 of 1000 reported, the test expects the bar to show 250.
        TavMstReportProgress(250, 1000);
        // Holds the job open until the probe has seen the bar; otherwise the window could close
        // before any tick.
        WaitFor([&] { return progressSeen.load(); });
    });
    TavMstBeginThread(&job, 4);
    probe.stop();
    EXPECT_TRUE(progressSeen);
    EXPECT_EQ(progressValue, 250);
    // The wait window must be gone by the time BeginThread returns.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The visible wait window's message and bar, as a probe on the UI thread sees them.
struct WaitWindowSeen {
    QString message;
    // What a screen reader calls the window.
    QString name;
    // Both stay -1 when no bar is visible; a maximum of 0 is the busy bar.
    int barMaximum = -1;
    int barValue = -1;
};

WaitWindowSeen SeeWaitWindow() {
    WaitWindowSeen seen;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return seen;
    }
    if (auto* label = modal->findChild<QLabel*>()) {
        seen.message = label->text();
    }
    seen.name = modal->accessibleName();
    if (auto* bar = modal->findChild<QProgressBar*>(); bar && bar->isVisible()) {
        seen.barMaximum = bar->maximum();
        seen.barValue = bar->value();
    }
    return seen;
}

TEST(BackgroundThread, OnceTheRequestIsSentTheWindowWaitsForTheAnswerWithABusyBar) {
    TavEnsureGuiApplication();
    std::atomic<bool> sendingSeen{false};
    std::atomic<bool> awaitingSeen{false};
    WaitWindowSeen sending;
    WaitWindowSeen awaiting;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const WaitWindowSeen seen = SeeWaitWindow();
        // The awaiting phase is recorded only after the sending phase, so the two snapshots come
        // in the job's order.
        if (!sendingSeen && seen.barMaximum > 0) {
            sending = seen;
            sendingSeen = true;
        } else if (sendingSeen && !awaitingSeen && seen.barMaximum == 0) {
            awaiting = seen;
            awaitingSeen = true;
        }
    });
    probe.start(20);
    FunctionJob job([&] {
        TavMstReportProgress(500, 1000);
        WaitFor([&] { return sendingSeen.load(); });
        TavMstReportProgress(1000, 1000);
        // After a full bar, this switches the window to a busy bar with maximum 0 and a new
        // message.
        TavMstReportAwaitingAnswer();
        WaitFor([&] { return awaitingSeen.load(); });
    });
    TavMstBeginThread(&job, 4);
    probe.stop();
    ASSERT_TRUE(sendingSeen);
    EXPECT_EQ(sending.message, "Working. Please wait...");
    ASSERT_TRUE(awaitingSeen);
    // Not a full bar: a busy one, and the message says what the program waits for.
    EXPECT_EQ(awaiting.message, "Sent. Waiting for the answer...");
    EXPECT_EQ(awaiting.barMaximum, 0);
    // A screen reader names the window by what it waits for, not the program's name alone.
    EXPECT_EQ(sending.name, sending.message);
    EXPECT_EQ(awaiting.name, awaiting.message);
}

TEST(BackgroundThread, CancelEndsTheJobAsCancelledAndTheWindowGoesAtOnce) {
    TavEnsureGuiApplication();
    // Runs once with a click on the button and once with Escape on the window.
    for (const bool withEscape : {false, true}) {
        SCOPED_TRACE(withEscape);
        std::atomic<bool> cancelClicked{false};
        std::atomic<bool> windowGoneAfterCancel{false};
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (cancelClicked) {
                windowGoneAfterCancel = modal == nullptr || !modal->isVisible();
                return;
            }
            // The first push button in the wait window is taken as Cancel.
            auto* cancel = modal ? modal->findChild<QPushButton*>() : nullptr;
            if (cancel && cancel->isVisible()) {
                // Input to the program is blocked while a job runs, not to Cancel.
                if (withEscape) {
                    QTest::keyClick(modal, Qt::Key_Escape);
                } else {
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
                cancelClicked = true;
            }
        });
        user.start(20);
        bool sawCancel = false;
        FunctionJob job([&] {
            sawCancel = WaitFor([] { return TavMstCancelRequested(); });
            // The job finishes what it does after noticing; the window is gone meanwhile.
            WaitFor([&] { return windowGoneAfterCancel.load(); });
        });
        // The result is TAV_MST_CANCELLED even though the job body returned normally.
        EXPECT_EQ(TavMstBeginThread(&job, 4), TAV_MST_CANCELLED);
        user.stop();
        EXPECT_TRUE(sawCancel);
        EXPECT_TRUE(windowGoneAfterCancel);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The next job starts uncancelled.
    FunctionJob next([] { EXPECT_FALSE(TavMstCancelRequested()); });
    EXPECT_EQ(TavMstBeginThread(&next, 4), 0);
}

TEST(BackgroundThread, UserInputIsIgnoredWhileTheJobRuns) {
    TavEnsureGuiApplication();
    QPushButton button(QStringLiteral("Post"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    std::atomic<bool> clicked{false};
    QTimer::singleShot(20, [&] {
        // This click arrives while the job runs and must be dropped, so clicks stays 0.
        QTest::mouseClick(&button, Qt::LeftButton);
        clicked = true;
    });
    FunctionJob job([&] { WaitFor([&] { return clicked.load(); }); });
    TavMstBeginThread(&job, 4);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(clicks, 0);

    // Once the job is over, the same click counts again.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// Starts a job from a thread that is not the one running the Qt application; it must still run and
// return 0.
TEST(BackgroundThread, RunsAndJoinsOffTheUiThread) {
    std::thread other([] {
        std::atomic<bool> ran{false};
        FunctionJob job([&] { ran = true; });
        EXPECT_EQ(TavMstBeginThread(&job, 4), 0);
        EXPECT_TRUE(ran);
    });
    other.join();
}

} // namespace
