/*
 * Keeps one deferred engine layer and one lifecycle over it as function-local statics, made on
 * first use, and routes the exported init, shutdown and state queries through them.
 */
#include "TavWebBrowser.h"

#include "DeferredEngineLayer.h"
#include "EngineLifecycle.h"
#include "LibraryState.h"

namespace {

DeferredEngineLayer& Engine() {
    static DeferredEngineLayer engine(EngineLayerPathBesideThisLibrary());
    return engine;
}

EngineLifecycle& Lifecycle() {
    static EngineLifecycle lifecycle(Engine());
    return lifecycle;
}

} // namespace

bool LibraryInitialized() {
    return Lifecycle().IsInitialized();
}

const TavEngineFunctions* BoundEngine() {
    // Bind is tried only once the library is initialized, so no engine library loads before
    // CTavWebBrowserInit.
    return LibraryInitialized() && Engine().Bind() ? Engine().Functions() : nullptr;
}

namespace TavWebBrowser {

void CTavWebBrowserInit() {
    Lifecycle().Init();
}

void CTavWebBrowserShutdown() {
    Lifecycle().Shutdown();
}

bool IsCTavWebBrowserInitialized() {
    return Lifecycle().IsInitialized();
}

} // namespace TavWebBrowser
