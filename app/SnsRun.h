#pragma once
// One run of the program: start-up, the flow, shutdown.
#include "ShellServices.h"
#include "SnsApp.h"

// Start-up in its fixed order. A failing module init skips the rest; returns whether
// the language module was loaded.
bool StartUp(SnsApp& app, ShellServices& services);

// Shutdown in its fixed order; runs whatever start-up reached. The application object
// is destroyed by its owner afterwards.
void ShutDown(ShellServices& services);

void RunSnsApp(SnsApp& app, ShellServices& services);
