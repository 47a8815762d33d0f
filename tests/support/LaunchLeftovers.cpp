/*
 * Scans /proc for running processes, reading each stat line into a ProcessStatus, and filters them
 * by process group, parent and session to find what a launch left behind or what a group still
 * holds. EndProcesses kills and reaps what was found and names it for a failure message. Processes
 * that vanish or are zombies during the scan are skipped.
 */
#include "LaunchLeftovers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>

namespace {

struct ProcessStatus {
    pid_t pid = 0;
    std::string name;
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = 0;
};

// /proc/PID/stat: "pid (name) state parent group session ..."; the name may hold blanks and
// parentheses, so the fields after it are read from its last ')'. A process may end while it
// is read: that gives nothing.
std::optional<ProcessStatus> ReadStatus(pid_t pid) {
    const int file = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY);
    if (file < 0) {
        return std::nullopt;
    }
    char buffer[1024];
    const ssize_t length = read(file, buffer, sizeof buffer);
    close(file);
    if (length <= 0) {
        return std::nullopt;
    }
    const std::string text(buffer, static_cast<size_t>(length));
    const size_t nameStart = text.find('(');
    const size_t nameEnd = text.rfind(')');
    if (nameStart == std::string::npos || nameEnd == std::string::npos || nameEnd < nameStart) {
        return std::nullopt;
    }
    ProcessStatus status;
    status.pid = pid;
    // Example: "42 (my (odd) app) S 1 42 42" gives the name "my (odd) app", then reads S, 1, 42
    // and 42 from what follows the last ')'.
    status.name = text.substr(nameStart + 1, nameEnd - nameStart - 1);
    std::istringstream fields(text.substr(nameEnd + 1));
    char state = 0;
    fields >> state >> status.parent >> status.group >> status.session;
    // A zombie has already ended and only waits to be reaped, so it is not counted as running.
    if (!fields || state == 'Z') {
        return std::nullopt;
    }
    return status;
}

std::vector<ProcessStatus> RunningProcesses() {
    std::vector<ProcessStatus> processes;
    std::error_code error;
    // With the error_code overload, a /proc that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only all-digit entries are processes; others such as "self" are skipped before stoi
        // could throw on them.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (auto status = ReadStatus(static_cast<pid_t>(std::stoi(name)))) {
            processes.push_back(std::move(*status));
        }
    }
    return processes;
}

bool IsSessionBus(const std::string& name) {
    return name == "dbus-launch" || name == "dbus-daemon";
}

} // namespace

std::vector<LeftProcess> LaunchLeftovers(pid_t group) {
    const pid_t self = getpid();
    const pid_t ownSession = getsid(0);
    std::vector<LeftProcess> left;
    for (const ProcessStatus& process : RunningProcesses()) {
        const bool busOfTheGroup = process.group == group && IsSessionBus(process.name);
        // A child of this process in another session has called setsid; as subreaper, this process
        // inherits such orphaned daemons.
        const bool detachedChild = process.parent == self && process.session != ownSession;
        if (busOfTheGroup || detachedChild) {
            left.push_back({process.pid, process.name});
        }
    }
    return left;
}

std::vector<LeftProcess> GroupProcesses(pid_t group) {
    std::vector<LeftProcess> members;
    for (const ProcessStatus& process : RunningProcesses()) {
        if (process.group == group) {
            members.push_back({process.pid, process.name});
        }
    }
    return members;
}

std::string EndProcesses(const std::vector<LeftProcess>& processes) {
    std::string names;
    for (const LeftProcess& process : processes) {
        kill(process.pid, SIGKILL);
        // On a process that is not this one's child, waitpid fails at once, so only children are
        // reaped here.
        waitpid(process.pid, nullptr, 0);
        names +=
            (names.empty() ? "" : ", ") + process.name + " (" + std::to_string(process.pid) + ")";
    }
    return names;
}
