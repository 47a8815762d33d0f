#pragma once
// Peak resident memory and CPU time of this process and every process below it (the
// engine's helpers), summed from /proc; the monotonic clock the runner reads too.
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

inline long StatusField(const std::string& pid, const std::string& field) {
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

// This process and every process below it.
inline std::set<long> ProcessTree() {
    std::map<long, long> parentOf;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") == std::string::npos) {
            parentOf[std::stol(name)] = StatusField(name, "PPid");
        }
    }
    closedir(proc);
    std::set<long> tree{static_cast<long>(getpid())};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, parent] : parentOf) {
            if (tree.count(parent) != 0 && tree.insert(pid).second) {
                grew = true;
            }
        }
    }
    return tree;
}

// Each process's own peak (VmHWM), summed, in kB.
inline long PeakRssOfProcessTreeKb() {
    long total = 0;
    for (const long pid : ProcessTree()) {
        total += StatusField(std::to_string(pid), "VmHWM");
    }
    return total;
}

// User and system CPU time each process used so far, summed, in ms.
inline double CpuOfProcessTreeMs() {
    const double msPerTick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (const long pid : ProcessTree()) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // Fields after the command name, which may hold spaces: state is field 3, utime 14.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long utime = 0;
        long stime = 0;
        for (int number = 3; fields >> field && number <= 15; ++number) {
            if (number == 14) {
                utime = std::stol(field);
            } else if (number == 15) {
                stime = std::stol(field);
            }
        }
        total += static_cast<double>(utime + stime) * msPerTick;
    }
    return total;
}

// CLOCK_MONOTONIC in ms, the clock of Python's time.monotonic(): the runner subtracts the
// moment it started the program.
inline double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
