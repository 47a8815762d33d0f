#pragma once
// Graphics the engine needs, set up when it starts rather than with the application: the
// library libTavEngineGraphics.so, which the browser library loads and calls before the
// engine layer, because QtWebEngine looks for a shared context the moment it is loaded (and
// warns on the terminal when there is none).
#include "TavEngineApi.h"

// TavEnginePrepareGraphics gives the engine a context to share with the views when the
// application was made without one (Qt makes it only when asked before the application
// exists, and loads the GL driver for it at once, which every launch that shows no browser
// would pay). It does nothing without a GUI application or when a context is set already;
// the engine layer calls it again at its start.
