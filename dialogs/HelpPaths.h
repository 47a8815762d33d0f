#pragma once
// The host's help file and context help file, which every dialog reports to the dialog
// framework. Empty until start-up stores them, and when the host's process cannot be read.
#include <string>

struct HelpPaths {
    std::u16string helpFile;
    std::u16string contextHelp;
};

void StoreHelpPaths(HelpPaths paths);
const std::u16string& HelpFilePath();
const std::u16string& ContextHelpPath();
