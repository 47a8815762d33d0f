/*
 * Runs X tools through the shell with popen and parses their text output to find windows by title,
 * read their state, place, owner and process, and send them keys. ShellOutput is the one path to
 * every tool, and Lines splits its result and drops empty lines, so an empty answer means no
 * match. Waits poll every 100 ms up to kWindowLimit. On timeout they record a non-fatal gtest
 * failure built from ShownTitles, which also saves a screenshot named after the running test.
 */
#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Long enough for a start on a busy machine; reached only when something is wrong.
constexpr auto kWindowLimit = 60s;

// A non-empty TAV_TEST_SCREENSHOTS wins. An unset or empty one falls back to the compile-time
// TAV_TEST_SCREENSHOT_DIR.
std::filesystem::path ScreenshotFolder() {
    const char* chosen = std::getenv("TAV_TEST_SCREENSHOTS");
    return chosen != nullptr && *chosen != '\0' ? chosen : TAV_TEST_SCREENSHOT_DIR;
}

} // namespace

std::string ShellOutput(const std::string& command) {
    std::string text;
    // pclose is the deleter, so the child is reaped on every return. A failed popen leaves pipe
    // null, and the loop's check then yields "". Only stdout is captured, which is why callers
    // redirect stderr to /dev/null.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[256];
    // fgets reads at most 255 bytes per call, so a longer line arrives in pieces that are appended
    // in order and the text stays whole.
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        text += buffer;
    }
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline strips each '\n' and empty lines are skipped: "a\n\nb\n" gives {"a", "b"}.
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string SaveScreen() {
    // Must run while a test is running, because the file name comes from current_test_info.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    const std::string path =
        (folder / (std::string(test->test_suite_name()) + "." + test->name() + ".png")).string();
    ShellOutput("import -window root '" + path + "' 2>/dev/null");
    return path;
}

std::string ShownTitles() {
    std::string titles;
    // xdotool takes --name as a regular expression, and "." matches every window whose name has at
    // least one character.
    for (const std::string& id :
         Lines(ShellOutput("xdotool search --onlyvisible --name . 2>/dev/null"))) {
        // A window may close between the search and this question: its name is then "".
        std::string name = ShellOutput("xdotool getwindowname " + id + " 2>/dev/null");
        // Only the first line of the name is kept: "Settings\n" adds " [Settings]".
        titles += " [" + name.substr(0, name.find('\n')) + "]";
    }
    // Gives, for example, " [Main] [Settings] (screen: <folder>/Suite.Test.png)", or " none
    // (screen: ...)" when nothing is shown.
    return (titles.empty() ? " none" : titles) + " (screen: " + SaveScreen() + ")";
}

std::string WaitForWindow(const std::string& title, const std::string& except) {
    const auto deadline = Clock::now() + kWindowLimit;
    // The do-while searches at least once. The ^...$ anchors make "Open" not match "Open file",
    // and characters in the title are read as regex syntax.
    do {
        for (const std::string& id : Lines(ShellOutput("xdotool search --onlyvisible --name '^" +
                                                       title + "$' 2>/dev/null"))) {
            // `except` lets a caller find a second window that has the same title as one it
            // already holds.
            if (id != except) {
                return id;
            }
        }
        std::this_thread::sleep_for(100ms);
    } while (Clock::now() < deadline);
    ADD_FAILURE() << "no window \"" << title << "\"; shown:" << ShownTitles();
    // The failure is non-fatal, so the test goes on with "" as the window id.
    return "";
}

bool IsShown(const std::string& window) {
    // xwininfo reports "IsViewable" only for a mapped window. A closed window prints nothing to
    // stdout, so the answer is false.
    return ShellOutput("xwininfo -id " + window + " 2>/dev/null").find("IsViewable") !=
           std::string::npos;
}

std::string OwnerWindowOf(const std::string& window) {
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x1400001"
    const std::string property =
        ShellOutput("xprop -id " + window + " WM_TRANSIENT_FOR 2>/dev/null");
    const size_t mark = property.find("# ");
    if (mark == std::string::npos) {
        return "";
    }
    // stoul in base 16 accepts the 0x prefix and stops at the first non-hex character: 0x1400001
    // gives "20971521", the decimal form xdotool prints ids in.
    return std::to_string(std::stoul(property.substr(mark + 2), nullptr, 16));
}

WindowPlace PlaceOf(const std::string& window) {
    WindowPlace place;
    const std::string info = ShellOutput("xwininfo -id " + window + " 2>/dev/null");
    // Each label is searched from the start of the output, and a missing label gives 0, so a
    // window that is gone reads as all zeros. stoi skips the spaces after the label and takes
    // negative coordinates.
    const auto value = [&info](const std::string& label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + label.size()));
    };
    place.x = value("Absolute upper-left X:");
    place.y = value("Absolute upper-left Y:");
    place.width = value("Width:");
    place.height = value("Height:");
    return place;
}

std::string ProcessOf(const std::string& window) {
    const std::vector<std::string> pids =
        Lines(ShellOutput("xdotool getwindowpid " + window + " 2>/dev/null"));
    // Zero lines or several lines both give "".
    return pids.size() == 1 ? pids[0] : "";
}

bool ProcessMaps(const std::string& pid, const std::string& name) {
    // When the process has ended the file cannot be opened, and the loop reads nothing and returns
    // false.
    std::ifstream maps("/proc/" + pid + "/maps");
    for (std::string line; std::getline(maps, line);) {
        // Matching "/" + name anywhere in a line means name "libfoo" matches
        // "/usr/lib/libfoo.so.1".
        if (line.find("/" + name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void PressKeys(const std::string& window, const std::string& keys) {
    // --sync waits until the window has the focus before the keys are sent. `keys` is unquoted, so
    // space-separated names become separate keys 50 ms apart.
    ShellOutput("xdotool windowfocus --sync " + window + " key --delay 50 " + keys +
                " 2>/dev/null");
}

void TypeText(const std::string& window, const std::string& text) {
    // The text sits inside single quotes on the shell line, which is why it must contain none.
    ShellOutput("xdotool windowfocus --sync " + window + " type --delay 50 '" + text +
                "' 2>/dev/null");
}

bool PressUntilClosed(const std::string& window, const std::string& keys) {
    const auto deadline = Clock::now() + kWindowLimit;
    // Each round presses once and then watches for up to 3 s, so a 60 s limit allows about 20
    // presses.
    while (Clock::now() < deadline) {
        PressKeys(window, keys);
        for (const auto retry = Clock::now() + 3s; Clock::now() < retry;) {
            if (!IsShown(window)) {
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
    }
    ADD_FAILURE() << "the window stayed open; shown:" << ShownTitles();
    return false;
}
