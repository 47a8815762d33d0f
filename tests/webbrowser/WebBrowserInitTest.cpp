/*
 * Checks that CTavWebBrowserInit only sets the initialized flag. After it, neither engine library
 * is in /proc/self/maps and this process has no child process.
 */
#include "ProcessMaps.h"
#include "TavWebBrowser.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

namespace {

// A command name can hold spaces or parentheses, so the search starts from the last ')'. In "9 (a
// b) S 456 ...", position close + 3 begins " 456 ", which is compared with " <our pid> ".
bool HasChildProcess() {
    const std::string me = " " + std::to_string(getpid()) + " ";
    DIR* proc = opendir("/proc");
    bool found = false;
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (std::getline(stat, line)) {
            // Field 4, the parent id, follows the ") X " after the command name.
            const size_t close = line.rfind(')');
            found |= close != std::string::npos && line.compare(close + 3, me.size(), me) == 0;
        }
    }
    closedir(proc);
    return found;
}

TEST(WebBrowserInitTest, InitLoadsNoEngineAndStartsNoProcess) {
    using namespace TavWebBrowser;
    // Shutdown first, so the test starts uninitialized whatever ran before it in this process.
    CTavWebBrowserShutdown();
    EXPECT_FALSE(IsCTavWebBrowserInitialized());
    CTavWebBrowserInit();
    EXPECT_TRUE(IsCTavWebBrowserInitialized());
    EXPECT_FALSE(ProcessMaps("libQt6WebEngine"));
    EXPECT_FALSE(ProcessMaps("libTavWebEngine"));
    EXPECT_FALSE(HasChildProcess());
    CTavWebBrowserShutdown();
    EXPECT_FALSE(IsCTavWebBrowserInitialized());
}

} // namespace
