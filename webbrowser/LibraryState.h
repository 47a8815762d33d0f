#pragma once
// The library's process-wide state as its operations see it.
#include "engine/TavEngineApi.h"

// Between CTavWebBrowserInit and CTavWebBrowserShutdown.
bool LibraryInitialized();
// The engine's functions, binding the engine on first use; null while the library is not
// initialised or the engine cannot be loaded.
const TavEngineFunctions* BoundEngine();
