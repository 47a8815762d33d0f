#include "BenchSupport.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

extern char** environ;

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

bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

bool PutWithCurl(const std::string& origin, const std::string& file) {
    std::string url = origin + "/sink";
    std::vector<std::string> args = {"curl",    "-s", "-f",         "-o", "/dev/null", "-H",
                                     "Expect:", "-A", "SnsProcess", "-T", file,        url};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool TimeAgainstCurlPut(int runs, const std::function<bool()>& ours, const std::string& origin,
                        const std::string& file, const std::function<void()>& between,
                        UploadTimes& times) {
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        if (!ours()) {
            std::fprintf(stderr, "our upload failed\n");
            return false;
        }
        times.ours.push_back(Seconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        if (!PutWithCurl(origin, file)) {
            std::fprintf(stderr, "curl upload failed\n");
            return false;
        }
        times.curl.push_back(Seconds(std::chrono::steady_clock::now() - start));
        between();
    }
    return true;
}

void PrintAgainstCurlPut(const char* ours, const UploadTimes& times, long growthKiB) {
    const auto minimum = [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    };
    std::printf("%s median: %.1f ms (min %.1f)\n", ours, Median(times.ours) * 1000,
                minimum(times.ours) * 1000);
    std::printf("curl -T median: %.1f ms (min %.1f)\n", Median(times.curl) * 1000,
                minimum(times.curl) * 1000);
    std::printf("wall-time ratio (%s / curl): %.2f (goal <= 1.2)\n", ours,
                Median(times.ours) / Median(times.curl));
    std::printf("peak RSS growth (%s): %ld kB (goal < 4096 kB)\n", ours, growthKiB);
}

void PrintPeakOverBody(const char* peakLabel, std::size_t bodyBytes, long baselineKiB,
                       long peakKiB) {
    constexpr long kAllowanceKiB = 4 * 1024;
    const long bodyKiB = static_cast<long>(bodyBytes / 1024) + 1;
    const long over = peakKiB - baselineKiB;
    std::printf("picture bytes        %zu\n", bodyBytes);
    std::printf("baseline RSS         %ld KiB\n", baselineKiB);
    std::printf("%-20s %ld KiB\n", peakLabel, peakKiB);
    std::printf("over baseline        %ld KiB\n", over);
    std::printf("goal (body + 4 MiB)  %ld KiB\n", bodyKiB + kAllowanceKiB);
    std::printf("%s\n", over <= bodyKiB + kAllowanceKiB ? "within goal" : "OVER GOAL");
}
