/*
 * Shared helpers for the benchmarks: this process's memory figures from /proc, CPU and wall
 * clocks, a median, a patterned test file, and running curl as a child whose CPU time comes from
 * wait4. TimeAgainstCurl alternates one upload of ours with one by curl and fills UploadTimes,
 * which PrintAgainstCurl reduces to medians, minimums and ratios. PrintPeakGrowth and
 * PrintPeakOverBody print memory results against their goals.
 */
#include "BenchSupport.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

// Passed to posix_spawnp so curl inherits this process's environment.
extern char** environ;

// Finds the line starting with field and a colon, e.g. "VmHWM:    12345 kB"; stol skips the blanks
// and stops at " kB", giving 12345. Returns -1 when no line matches.
long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// On Linux, writing 5 to clear_refs resets VmHWM to the current resident size; false means the
// write failed.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// CPU time of all threads of this process, user and system together.
double ProcessCpuSeconds() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

// Switches callgrind's collection on or off; outside valgrind the macro does nothing.
void ToggleInstructionCount() {
    CALLGRIND_TOGGLE_COLLECT;
}

// Sorts a copy; for an even count it takes the upper middle, e.g. four values give index 2. An
// empty vector must not be passed.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One 1 MiB block of index-derived bytes is written repeatedly, and the last write is cut short,
// so 2.5 MiB is two whole blocks and half a block.
void WritePatternFile(const std::string& path, std::size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::string block(1024 * 1024, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<char>(i * 31 + i / 997);
    }
    for (std::size_t written = 0; written < bytes; written += block.size()) {
        out.write(block.data(), static_cast<long>(std::min(block.size(), bytes - written)));
    }
}

// Takes args by value so data() gives the mutable char* that argv needs. It searches PATH for
// args[0], waits for the child, and returns its user plus system CPU seconds. It returns -1 if the
// child cannot start or does not exit with status 0.
double RunForCpuSeconds(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// An empty Expect header stops curl waiting for 100-continue; -T uploads with PUT; -f turns HTTP
// errors into a non-zero exit, which becomes -1.
double PutWithCurl(const std::string& origin, const std::string& file) {
    return RunForCpuSeconds({"curl", "-s", "-f", "-o", "/dev/null", "-H", "Expect:", "-A",
                             "SnsProcess", "-T", file, origin + "/sink"});
}

double PostFormWithCurl(const std::string& origin, const std::string& field,
                        const std::string& file, const std::string& caFile) {
    std::vector<std::string> args = {"curl",    "-s", "-f",         "-o", "/dev/null",        "-H",
                                     "Expect:", "-A", "SnsProcess", "-F", field + "=@" + file};
    if (!caFile.empty()) {
        args.insert(args.end(), {"--cacert", caFile});
    }
    args.push_back(origin + "/sink");
    return RunForCpuSeconds(std::move(args));
}

// Ours runs in this process, so its CPU time is the difference of ProcessCpuSeconds, while curl's
// is the child's own. A failure on either side returns false with times partly filled.
bool TimeAgainstCurl(int runs, const std::function<bool()>& ours,
                     const std::function<double()>& curl, const std::function<void()>& between,
                     UploadTimes& times) {
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        const double cpuBefore = ProcessCpuSeconds();
        if (!ours()) {
            std::fprintf(stderr, "our upload failed\n");
            return false;
        }
        times.ours.cpu.push_back(ProcessCpuSeconds() - cpuBefore);
        times.ours.wall.push_back(Seconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        const double curlCpu = curl();
        if (curlCpu < 0) {
            std::fprintf(stderr, "curl upload failed\n");
            return false;
        }
        times.curl.cpu.push_back(curlCpu);
        times.curl.wall.push_back(Seconds(std::chrono::steady_clock::now() - start));
        between();
    }
    return true;
}

void PrintAgainstCurl(const char* ours, const UploadTimes& times) {
    const auto minimum = [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    };
    const auto line = [&](const char* side, const RunTimes& run) {
        std::printf("%-8s wall median %.1f ms (min %.1f), CPU median %.1f ms (min %.1f)\n", side,
                    Median(run.wall) * 1000, minimum(run.wall) * 1000, Median(run.cpu) * 1000,
                    minimum(run.cpu) * 1000);
    };
    line(ours, times.ours);
    line("curl", times.curl);
    std::printf("wall-time ratio (%s / curl): %.2f (goal <= 1.2)\n", ours,
                Median(times.ours.wall) / Median(times.curl.wall));
    std::printf("CPU-time ratio (%s / curl): %.2f (goal <= 1.0; load moves it less)\n", ours,
                Median(times.ours.cpu) / Median(times.curl.cpu));
}

void PrintPeakGrowth(const char* ours, long growthKiB) {
    std::printf("peak RSS growth (%s): %ld kB (goal < 4096 kB)\n", ours, growthKiB);
}

void PrintPeakOverBody(const char* peakLabel, std::size_t bodyBytes, long baselineKiB,
                       long peakKiB) {
    constexpr long kAllowanceKiB = 1024;
    // One KiB is added to the truncated size, e.g. 10,000,000 bytes give 9765 + 1 = 9766 KiB, so
    // the goal is 10790 KiB.
    const long bodyKiB = static_cast<long>(bodyBytes / 1024) + 1;
    const long over = peakKiB - baselineKiB;
    std::printf("picture bytes        %zu\n", bodyBytes);
    std::printf("baseline RSS         %ld KiB\n", baselineKiB);
    std::printf("%-20s %ld KiB\n", peakLabel, peakKiB);
    std::printf("over baseline        %ld KiB\n", over);
    std::printf("goal (body + 1 MiB)  %ld KiB\n", bodyKiB + kAllowanceKiB);
    std::printf("%s\n", over <= bodyKiB + kAllowanceKiB ? "within goal" : "OVER GOAL");
}
