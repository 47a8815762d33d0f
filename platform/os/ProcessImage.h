#pragma once
// Facts about other running processes.
#include <optional>
#include <string>

// The executable file of a running process (its path as the system names it, UTF-8 bytes);
// nothing when the process is gone, not ours to inspect, or the path does not fit.
std::optional<std::string> ProcessImagePath(unsigned long processId);
