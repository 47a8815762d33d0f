#pragma once
// Graphics the engine needs, set up when it starts rather than with the application.

// Gives the engine a context to share with the views when the application was made without
// one (Qt makes it only when asked before the application exists, and loads the GL driver
// for it at once, which every launch that shows no browser would pay). Call before the
// engine's first profile or view.
void PrepareEngineGraphics();
