#pragma once
// Facts about running processes and their images.
#include <optional>
#include <string>

// The executable file of a running process (its path as the system names it, UTF-8 bytes);
// nothing when the process is gone, not ours to inspect, or the path does not fit.
std::optional<std::string> ProcessImagePath(unsigned long processId);

// This program's own image as the dynamic loader knows it (what a module record names as
// its instance); never null.
void* ThisProgramImage();
