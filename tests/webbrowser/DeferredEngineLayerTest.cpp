/*
 * Checks that DeferredEngineLayer maps the engine library only on the first Bind after Start, by
 * looking for library names in /proc/self/maps. Bind is false with no start pending, stays true on
 * repeated calls once the library is loaded, and is false after Stop. A library path that does not
 * exist makes Bind fail.
 */
#include "DeferredEngineLayer.h"
#include "ProcessMaps.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(DeferredEngineLayerTest, StartLoadsNothingUntilTheEngineIsFirstNeeded) {
    DeferredEngineLayer engine(TAV_ENGINE_LAYER_PATH);
    EXPECT_FALSE(engine.Bind()); // no start pending
    EXPECT_FALSE(ProcessMaps("libTavWebEngine"));

    engine.Start(DefaultEngineSettings());
    EXPECT_FALSE(ProcessMaps("libQt6WebEngineCore"));

    EXPECT_TRUE(engine.Bind());
    EXPECT_TRUE(ProcessMaps("libQt6WebEngineCore"));
    EXPECT_TRUE(engine.Bind());
    engine.Stop();
    EXPECT_FALSE(engine.Bind()); // stopped: bound again only after a new start
}

TEST(DeferredEngineLayerTest, MissingEngineLibraryCannotBind) {
    DeferredEngineLayer engine("/nonexistent/libTavWebEngine.so");
    engine.Start(DefaultEngineSettings());
    EXPECT_FALSE(engine.Bind());
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
