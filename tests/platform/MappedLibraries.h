#pragma once
#include <fstream>
#include <string>

// Whether a library of this file name is mapped into this process now.
inline bool IsMapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with("/" + library)) {
            return true;
        }
    }
    return false;
}
