#pragma once
// The host's help file and context help file, which every dialog reports to the dialog
// framework. Empty until computed, and when the host's process cannot be read.
#include "ShellServices.h"

#include <string>

struct HelpPaths {
    std::u16string helpFile;
    std::u16string contextHelp;
};

// "<dir>/" + "/Help/<base>.CHM" beside the host's executable, in the user's language;
// the doubled separator stays as formed.
HelpPaths ComputeHelpPaths(int hostKind, HWND hostWindow, ShellServices& services);

void StoreHelpPaths(HelpPaths paths);
const std::u16string& HelpFilePath();
const std::u16string& ContextHelpPath();
