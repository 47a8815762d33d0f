#pragma once
// Public interface of the browser library libTavWebBrowser.so. Texts crossing it are
// NUL-terminated UTF-16 (const char16_t*); only functions are exported.
#include "TavWinTypes.h"

namespace TavWebBrowser {

// Starts the browser engine once per process; later calls do nothing until a shutdown.
// The engine itself is bound on the first browser or cookie operation, so a run that
// shows no browser loads none of it.
TAV_EXPORT void CTavWebBrowserInit();
// Stops the engine; does nothing before an init.
TAV_EXPORT void CTavWebBrowserShutdown();
TAV_EXPORT bool IsCTavWebBrowserInitialized();

} // namespace TavWebBrowser
