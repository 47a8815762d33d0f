/*
 * Drives EngineLifecycle with a counting EngineLayer to check its call rules. Init starts the
 * layer once, counts as initialized even when the start fails, and does not retry. Shutdown
 * without Init does nothing. Shutdown clears the initialized flag before Stop runs and happens
 * once, and a later Init starts the layer again.
 */
#include "EngineLifecycle.h"

#include <gtest/gtest.h>

namespace {

class CountingEngine : public EngineLayer {
public:
    bool Start(const TavEngineSettings& settings) override {
        ++starts;
        lastSettings = settings;
        return startSucceeds;
    }
    void Stop() override {
        ++stops;
        // IsInitialized as seen from inside Stop, which is how the test checks that the flag is
        // cleared first.
        flagAtStop = lifecycle->IsInitialized();
    }

    EngineLifecycle* lifecycle = nullptr;
    bool startSucceeds = true;
    int starts = 0;
    int stops = 0;
    bool flagAtStop = true;
    TavEngineSettings lastSettings{};
};

class EngineLifecycleTest : public testing::Test {
protected:
    EngineLifecycleTest() { engine_.lifecycle = &lifecycle_; }

    CountingEngine engine_;
    // Members are built in declaration order, so engine_ is already constructed when the lifecycle
    // takes it.
    EngineLifecycle lifecycle_{engine_};
};

TEST_F(EngineLifecycleTest, FailedStartStillCountsAsInitializedAndIsNotRepeated) {
    engine_.startSucceeds = false;
    lifecycle_.Init();
    EXPECT_TRUE(lifecycle_.IsInitialized());
    lifecycle_.Init();
    EXPECT_EQ(engine_.starts, 1);
    // The settings passed to Start carry their own struct size and ask for the multi-threaded
    // message loop.
    EXPECT_EQ(engine_.lastSettings.size, sizeof(TavEngineSettings));
    EXPECT_EQ(engine_.lastSettings.multiThreadedMessageLoop, 1);
}

TEST_F(EngineLifecycleTest, ShutdownBeforeInitDoesNothing) {
    lifecycle_.Shutdown();
    EXPECT_EQ(engine_.stops, 0);
    EXPECT_FALSE(lifecycle_.IsInitialized());
}

TEST_F(EngineLifecycleTest, ShutdownClearsTheFlagBeforeStoppingAndInitStartsAgain) {
    lifecycle_.Init();
    lifecycle_.Shutdown();
    lifecycle_.Shutdown();
    EXPECT_EQ(engine_.stops, 1);
    EXPECT_FALSE(engine_.flagAtStop);
    EXPECT_FALSE(lifecycle_.IsInitialized());
    lifecycle_.Init();
    EXPECT_EQ(engine_.starts, 2);
    EXPECT_TRUE(lifecycle_.IsInitialized());
}

} // namespace
