#include "TavBL.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

class FunctionJob : public CTavMstJob {
public:
    explicit FunctionJob(std::function<void()> body) : body_(std::move(body)) {}
    void Run() override { body_(); }

private:
    std::function<void()> body_;
};

// Waits, within a generous bound, for a condition set by another thread.
bool WaitFor(const std::function<bool()>& condition) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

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
    EXPECT_NE(runThread, std::this_thread::get_id());
    EXPECT_EQ(result, 7); // written by Run, visible after return
}

TEST(BackgroundThread, ShowsAWaitWindowWithProgressForALongJob) {
    TavEnsureGuiApplication();
    std::atomic<int> progressValue{-1};
    std::atomic<bool> progressSeen{false};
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
        TavMstReportProgress(250, 1000);
        WaitFor([&] { return progressSeen.load(); });
    });
    TavMstBeginThread(&job, 4);
    probe.stop();
    EXPECT_TRUE(progressSeen);
    EXPECT_EQ(progressValue, 250);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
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
        QTest::mouseClick(&button, Qt::LeftButton);
        clicked = true;
    });
    FunctionJob job([&] { WaitFor([&] { return clicked.load(); }); });
    TavMstBeginThread(&job, 4);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(clicks, 0);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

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
