#pragma once
// Peak resident memory of this process and every process below it (the engine's
// helpers), summed from /proc: each process's own peak (VmHWM), in kB.
#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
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

inline long PeakRssOfProcessTreeKb() {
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
    long total = 0;
    for (const long pid : tree) {
        total += StatusField(std::to_string(pid), "VmHWM");
    }
    return total;
}
