#pragma once
// A private, empty XDG_CONFIG_HOME (the per-user registry) for the lifetime of the object.
#include <filesystem>
#include <string>

class TempConfigHome {
public:
    TempConfigHome();
    ~TempConfigHome();
    TempConfigHome(const TempConfigHome&) = delete;
    TempConfigHome& operator=(const TempConfigHome&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// The file that holds the values of a registry key (by path id) under the current
// XDG_CONFIG_HOME.
std::filesystem::path RegistryKeyFile(int pathId);
