// Runs where libdbus autolaunches a session bus for any program that asks for one: none is
// set and dbus-launch is installed (tests/program/CMakeLists.txt runs it so). Such a bus
// never ends on its own and keeps the launch's process group alive.
#include "HostRun.h"
#include "LaunchLeftovers.h"
#include "ProgramDriver.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::vector<std::string> SortedNames(const std::vector<LeftProcess>& processes) {
    std::vector<std::string> names;
    for (const LeftProcess& process : processes) {
        names.push_back(process.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names of what a program that asks libdbus for the session bus (dbus-send, in a process
// group of its own) leaves running, once both parts of an autolaunched bus are seen or a
// limit has passed.
std::vector<std::string> LeftByAskingForTheBus() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    char* argv[] = {const_cast<char*>("dbus-send"),
                    const_cast<char*>("--session"),
                    const_cast<char*>("--dest=org.freedesktop.DBus"),
                    const_cast<char*>("/org/freedesktop/DBus"),
                    const_cast<char*>("org.freedesktop.DBus.Peer.Ping"),
                    nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t sender = -1;
    const int spawned = posix_spawnp(&sender, argv[0], nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        ADD_FAILURE() << "dbus-send could not be started";
        return {};
    }
    waitpid(sender, nullptr, 0);
    const std::vector<std::string> autolaunched = {"dbus-daemon", "dbus-launch"};
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    std::vector<std::string> names;
    while (names != autolaunched && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        names = SortedNames(LaunchLeftovers(sender));
    }
    EndProcesses(LaunchLeftovers(sender));
    return names;
}

TEST(SessionBusProgramTest, ProgramStartsNoBusWhereOtherProgramsGetOneAutolaunched) {
    ASSERT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    // Shows that this machine autolaunches, and that what it leaves is seen.
    EXPECT_EQ(LeftByAskingForTheBus(), (std::vector<std::string>{"dbus-daemon", "dbus-launch"}));

    TempConfigHome home;
    HostRun host({"--service", "1", "--action", "1"});
    const std::string list = WaitForWindow("Twitter Accounts");
    ASSERT_NE(list, "");
    PressKeys(list, "Escape");
    // A bus the launch left running fails the test here.
    EXPECT_EQ(host.Wait(), 0);
}

} // namespace
