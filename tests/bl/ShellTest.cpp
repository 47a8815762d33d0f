/*
 * Tests TavShellExecute opening targets through the program that $BROWSER names. The ShellOpen
 * fixture clears the desktop variables and installs a shell script as that browser. The script
 * appends each argument it gets, one per line, to a record file in the test home, and Opened waits
 * for that file to fill. The tests expect a web address to reach the browser as one unchanged
 * argument with result 42. Other operations and other targets get 2, no thread may stay behind
 * waiting on a slow browser, and with no opener on PATH the call gets 2.
 */
#include "TavBL.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>

namespace {

// The opener runs a recording "browser" script named by $BROWSER, as it does when no
// desktop is detected.
class ShellOpen : public TestHome {
protected:
    // Runs after TestHome::SetUp, so the script and its record live in the fresh home.
    void SetUp() override {
        TestHome::SetUp();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                                 "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            unsetenv(name);
        record_ = home_ / "opened.txt";
        const auto script = home_ / "browser.sh";
        // printf '%s\n' puts each argument on its own line, so one line in the record means one
        // argument.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << record_.string()
                              << "'\n";
        // 0755 lets the opener execute the script.
        chmod(script.c_str(), 0755);
        setenv("BROWSER", script.c_str(), 1);
    }

    // What the browser received, once it has run (bounded wait).
    std::string Opened() const {
        // 200 tries 50 ms apart wait about 10 seconds before giving up with an empty string.
        for (int attempt = 0; attempt < 200; ++attempt) {
            std::ifstream file(record_);
            std::string text(std::istreambuf_iterator<char>(file), {});
            if (!text.empty())
                return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    std::filesystem::path record_;
};

TEST_F(ShellOpen, OpensWebAddressesInTheBrowser) {
    // An upper-case scheme, query characters and shell command substitution: the browser must get
    // the text unchanged, and nothing may run it as a command, so no pwned file appears.
    const char16_t* address = u"HTTPS://example.test/a?b=1&c=$(touch${IFS}pwned);x";
    EXPECT_EQ(TavShellExecute(0, u"open", address, nullptr, nullptr, SW_SHOWNORMAL), 42);
    EXPECT_EQ(Opened(), "HTTPS://example.test/a?b=1&c=$(touch${IFS}pwned);x\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// Refused: file paths, schemes other than http and https, a scheme without //, spaces, line
// breaks, Unicode separators and bidirectional controls in the address, empty or null targets, and
// operations other than open.
TEST_F(ShellOpen, RefusesEverythingButOpeningWebAddresses) {
    const struct {
        const char16_t* operation;
        const char16_t* file;
    } refused[] = {
        {u"open", u"file:///etc/passwd"},
        {u"open", u"/etc/passwd"},
        {u"open", u"javascript:alert(1)"},
        {u"open", u"ftp://example.test/"},
        {u"open", u"http:example.test"},
        {u"open", u"https://a b"},
        {u"open", u"https://a\n--new-window"},
        {u"open", u"https://a\u0085b"},
        {u"open", u"https://a\u3000b"},
        {u"open", u"https://example.test/\u202Egpj.exe"},
        {u"open", u"https://example.test/\u2067x"},
        {u"open", u""},
        {u"open", nullptr},
        {u"edit", u"https://example.test/"},
        {u"runas", u"http://example.test/"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(TavShellExecute(0, c.operation, c.file, nullptr, nullptr, SW_SHOWNORMAL), 2);
    EXPECT_EQ(TavShellExecute(0, u"open", u"http://example.test/ok", nullptr, nullptr, 1), 42);
    EXPECT_EQ(Opened(), "http://example.test/ok\n");
}

// The browser may stay open long after the program has gone: nothing of the library may
// be left waiting for it, or it would return into the library after the loader released it.
TEST_F(ShellOpen, LeavesNothingWaitingForTheBrowser) {
    const auto slowBrowser = home_ / "slow-browser.sh";
    std::ofstream(slowBrowser) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << record_.string()
                               << "'\nsleep 3\n";
    chmod(slowBrowser.c_str(), 0755);
    setenv("BROWSER", slowBrowser.c_str(), 1);
    // /proc/self/task holds one entry per thread of this process.
    const auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator());
    };
    const auto before = threads();
    EXPECT_EQ(TavShellExecute(0, u"open", u"https://example.test/", nullptr, nullptr, 1), 42);
    EXPECT_EQ(Opened(), "https://example.test/\n");
    // Counted after the browser has written but while it still sleeps its 3 seconds, so a thread
    // waiting on it would still be counted.
    EXPECT_EQ(threads(), before);
}

TEST_F(ShellOpen, RefusesWhenThereIsNoOpener) {
    const std::string path = getenv("PATH");
    // With PATH holding only the test home, the call is refused even though BROWSER still names
    // the script by full path.
    setenv("PATH", home_.c_str(), 1);
    EXPECT_EQ(TavShellExecute(0, u"open", u"https://example.test/", nullptr, nullptr, 1), 2);
    setenv("PATH", path.c_str(), 1);
}

} // namespace
