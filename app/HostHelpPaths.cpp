/*
 * Builds the help paths from the directory of the executable that owns the host window, each
 * passed through the language-file lookup. A zero window, or an image path with no '/', gives
 * empty paths.
 */
#include "HostHelpPaths.h"

#include "HostSettings.h"

HelpPaths ComputeHelpPaths(int hostKind, HWND hostWindow, ShellServices& services) {
    if (hostWindow == 0) {
        return {};
    }
    const std::u16string image = services.WindowProcessImage(hostWindow);
    const size_t lastSeparator = image.rfind(u'/');
    if (lastSeparator == std::u16string::npos) {
        return {};
    }
    // The directory part keeps its trailing separator.
    const std::u16string directory = image.substr(0, lastSeparator + 1);
    HelpPaths paths;
    paths.helpFile =
        services.LangFilePath(directory + u"/Help/" + HelpBaseName(hostKind) + u".CHM");
    paths.contextHelp = services.LangFilePath(directory + u"/Help/tavctx.CHM");
    // A failed lookup stays empty rather than becoming a bare "::/context.txt".
    if (!paths.contextHelp.empty()) {
        paths.contextHelp += u"::/context.txt";
    }
    return paths;
}
