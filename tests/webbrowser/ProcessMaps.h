#pragma once
// What the test process has mapped and started, read from /proc.
#include <fstream>
#include <sstream>
#include <string>

inline bool ProcessMaps(const std::string& fragment, const std::string& pid = "self") {
    std::ifstream maps("/proc/" + pid + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(fragment) != std::string::npos;
}
