#pragma once
// What the in-process benchmarks share: memory figures of this process, medians, pattern
// files, and the curl command line as the yardstick of an upload.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A "Vm..." line of /proc/self/status ("VmHWM", "VmRSS"), in KiB; -1 when missing.
long StatusKiB(const std::string& field);
// Starts a new peak (VmHWM) at the current resident size; false where the kernel refuses.
bool ResetPeak();

double Seconds(std::chrono::steady_clock::duration duration);
// CPU time of this process so far (all its threads), in seconds.
double ProcessCpuSeconds();

// Starts or stops callgrind's count of this process's instructions, so that a run under
// `valgrind --tool=callgrind --collect-atstart=no` counts the measured interval only; does
// nothing outside callgrind.
void ToggleInstructionCount();

double Median(std::vector<double> values);

// A file of `bytes` bytes of a fixed pattern, written in 1 MiB blocks.
void WritePatternFile(const std::string& path, std::size_t bytes);

// Runs a command to its end; its CPU seconds (user and system), or -1 when it cannot be
// started or fails.
double RunForCpuSeconds(std::vector<std::string> args);

// One PUT of `file` to origin + "/sink" by the curl command line, with the program's user
// agent and no "Expect" header, as the program's requests go; curl's CPU seconds, or -1
// when it fails.
double PutWithCurl(const std::string& origin, const std::string& file);
// One multipart POST of `file` as form field `field` to origin + "/sink" by the curl command
// line, trusting `caFile` when it is not empty; curl's CPU seconds, or -1 when it fails.
double PostFormWithCurl(const std::string& origin, const std::string& field,
                        const std::string& file, const std::string& caFile);

// Wall and CPU seconds of one side's runs.
struct RunTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
};
struct UploadTimes {
    RunTimes ours;
    RunTimes curl;
};
// Wall and CPU times of `ours` (this process's CPU time over the call) and of `curl`
// (which returns curl's CPU seconds, -1 on failure), alternated `runs` times so that a busy
// machine weighs on both alike; `between` runs after each pair. False, with a message,
// when an upload fails.
bool TimeAgainstCurl(int runs, const std::function<bool()>& ours,
                     const std::function<double()>& curl, const std::function<void()>& between,
                     UploadTimes& times);
// The medians and minimums, the wall-time ratio against the 1.2x goal and the CPU-time
// ratio (which load moves less) against the 1.0x goal.
void PrintAgainstCurl(const char* ours, const UploadTimes& times);
// The peak RSS growth of a streamed upload against the 4 MB goal.
void PrintPeakGrowth(const char* ours, long growthKiB);

// The peak over the baseline of one picture upload, against one body plus 1 MiB.
void PrintPeakOverBody(const char* peakLabel, std::size_t bodyBytes, long baselineKiB,
                       long peakKiB);
