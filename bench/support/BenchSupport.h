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
double Median(std::vector<double> values);

// A file of `bytes` bytes of a fixed pattern, written in 1 MiB blocks.
void WritePatternFile(const std::string& path, std::size_t bytes);

// One PUT of `file` to origin + "/sink" by the curl command line, with the program's user
// agent and no "Expect" header, as the program's requests go.
bool PutWithCurl(const std::string& origin, const std::string& file);

struct UploadTimes {
    std::vector<double> ours;
    std::vector<double> curl;
};
// Wall times of `ours` and of the same file's curl PUT, alternated `runs` times so that a
// busy machine weighs on both alike; `between` runs after each pair. False, with a
// message, when an upload fails.
bool TimeAgainstCurlPut(int runs, const std::function<bool()>& ours, const std::string& origin,
                        const std::string& file, const std::function<void()>& between,
                        UploadTimes& times);
// The medians and minimums, their ratio against the 1.2x goal and the peak RSS growth
// against the 4 MB goal.
void PrintAgainstCurlPut(const char* ours, const UploadTimes& times, long growthKiB);

// The peak over the baseline of one picture upload, against one body plus 4 MiB.
void PrintPeakOverBody(const char* peakLabel, std::size_t bodyBytes, long baselineKiB,
                       long peakKiB);
