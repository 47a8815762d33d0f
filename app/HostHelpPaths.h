#pragma once
// Computes, at start-up, the help paths the dialogs report.
#include "HelpPaths.h"
#include "ShellServices.h"

// "<dir>/" + "/Help/<base>.CHM" beside the host's executable, in the user's language;
// the doubled separator stays as formed.
HelpPaths ComputeHelpPaths(int hostKind, HWND hostWindow, ShellServices& services);
