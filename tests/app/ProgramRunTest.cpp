// The staged program started through the staged host simulator, as a host would.
#include <gtest/gtest.h>
// Xlib's macros after gtest, whose names they clash with.
#include <X11/Xlib.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One launch of the host with its arguments, and how many top-level windows may appear: 1 when
// only the host's window is mapped, 0 with --no-window, so the program itself must map none.
struct RunCase {
    const char* name;
    std::vector<std::string> hostArguments;
    int expectedMappedWindows; // the host's own window only
};

void PrintTo(const RunCase& test, std::ostream* out) {
    *out << test.name;
}

int RunHost(const std::vector<std::string>& arguments,
            const std::vector<std::string>& extraEnvironment = {}) {
    // Extra entries go ahead of the inherited environment; the vector is sized first so that
    // transform can fill it.
    std::vector<char*> envp(extraEnvironment.size());
    std::transform(extraEnvironment.begin(), extraEnvironment.end(), envp.begin(),
                   [](const std::string& entry) { return const_cast<char*>(entry.c_str()); });
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    // argv[0] is the host path, followed by the arguments and the null end that posix_spawn needs.
    std::vector<char*> argv{const_cast<char*>(TAV_HOST_PATH)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Gives -1 when the spawn fails or when the host ends by a signal, so only a normal exit code
    // can equal 0.
    if (posix_spawn(&pid, TAV_HOST_PATH, nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CountMapped(Display* display) {
    // XSync waits until the server has processed all requests and queued their events, so every
    // map already done is counted; each bool adds 0 or 1.
    XSync(display, False);
    int mapped = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        mapped += event.type == MapNotify;
    }
    return mapped;
}

class ProgramRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ProgramRunTest, ExitsWithZeroShowingNothing) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Selecting on the root before the host runs reports a MapNotify for each top-level window
    // mapped on this display.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    EXPECT_EQ(RunHost(GetParam().hostArguments), 0);
    EXPECT_EQ(CountMapped(display), GetParam().expectedMappedWindows);
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, ProgramRunTest,
    testing::Values(RunCase{"NoAction", {"--service", "1", "--host-kind", "1"}, 1},
                    RunCase{"UnknownService", {"--service", "3", "--action", "2"}, 1},
                    RunCase{"UnknownAction", {"--service", "2", "--action", "3"}, 1},
                    RunCase{"NoHostWindow", {"--no-window", "--action", "0"}, 0},
                    RunCase{"MalformedText", {"--raw", "S:1 -A:1"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The command line is ignored: options the GUI toolkit would read (an unknown platform
// plugin would abort the start) change nothing. The watchdog of a launch with a host
// window creates the application object.
TEST(ProgramArgumentsTest, ToolkitOptionsOnTheCommandLineAreIgnored) {
    // mkdtemp rewrites the pattern in place, so it must be a writable array.
    char pattern[] = "/tmp/tav-arguments.XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::filesystem::path wrapper = folder / "TavSNS-with-options";
    {
        std::ofstream script(wrapper);
        // The wrapper puts toolkit options ahead of whatever the host passes on; an exit code of 0
        // shows they did not reach the toolkit.
        script << "#!/bin/sh\nexec '" << TAV_PROGRAM_PATH
               << "' -platform bogus -display :99.7 -style bogus \"$@\"\n";
    }
    // Without execute permission the host could not start the wrapper.
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    EXPECT_EQ(RunHost({"--program", wrapper.string(), "--service", "1", "--host-kind", "1"}), 0);
    std::filesystem::remove_all(folder);
}

// The dynamic loader lists every library each process loads, dlopen'ed ones included.
TEST(ProgramLibrariesTest, LaunchWithoutBrowserLoadsNoWebEngine) {
    char pattern[] = "/tmp/tav-ld-debug.XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    // LD_DEBUG=files logs each loaded library, and with LD_DEBUG_OUTPUT each process writes its
    // own file, named with its pid, into the folder.
    ASSERT_EQ(RunHost({"--service", "2", "--host-kind", "1"},
                      {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (folder / "ld").string()}),
              0);
    std::string loaded;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream log(file.path());
        loaded.append(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(folder);
    // Finding the browser library shows the run got past the browser's start, so the absence of
    // the engine libraries below is meaningful.
    EXPECT_NE(loaded.find("libTavWebBrowser.so"), std::string::npos); // the engine was started
    EXPECT_EQ(loaded.find("libTavWebEngine.so"), std::string::npos);
    EXPECT_EQ(loaded.find("libQt6WebEngine"), std::string::npos);
}

} // namespace
