#pragma once
// Runs the one flow a launch command asks for.
#include "LaunchCommand.h"
#include "ShellServices.h"

// Every flow shows dialogs from the language module: without one the user gets a plain
// message instead. Any other (service, action) pair does nothing.
void DispatchLaunchCommand(LaunchCommand& command, bool languageModuleLoaded,
                           ShellServices& services);

extern const char16_t kNoLanguageModuleMessage[];
