#include "TavWebBrowser.h"

#include "DeferredEngineLayer.h"
#include "EngineLifecycle.h"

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
