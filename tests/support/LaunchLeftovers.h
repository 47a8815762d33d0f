#pragma once
// What a launch left running after its first process ended that never ends on its own: a
// session bus that libdbus autolaunched (`dbus-launch --autolaunch`: its helper stays in the
// launch's process group, the dbus-daemon it starts leaves it). The caller must be the child
// subreaper of what it started (prctl PR_SET_CHILD_SUBREAPER), so that such daemons become
// its children.
#include <string>
#include <sys/types.h>
#include <vector>

struct LeftProcess {
    pid_t pid = 0;
    std::string name; // the executable's name as the kernel keeps it (at most 15 bytes)
};

// Session buses in process group `group`, and every child of this process in a session of
// its own (a daemon that detached from whatever it came from).
std::vector<LeftProcess> LaunchLeftovers(pid_t group);

// Every process of `group` still running, whatever it is.
std::vector<LeftProcess> GroupProcesses(pid_t group);

// Kills them (reaping those that are this process's children) and names them, as
// "dbus-launch (1234), dbus-daemon (1240)".
std::string EndProcesses(const std::vector<LeftProcess>& processes);
