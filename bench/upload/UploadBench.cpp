// A 10 MB PUT through the request layer against the same upload by the curl command line,
// both to the local stand-in; reports the wall-time ratio of the medians and the layer's
// peak RSS growth over its baseline.
#include "InetConnection.h"
#include "ServiceSettingsWriter.h"
#include "StandinServer.h"
#include "TempConfigHome.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr size_t kFileBytes = 10 * 1024 * 1024;

long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool UploadWithLayer(const std::string& origin, const std::string& file) {
    InetRequestA request;
    request.host = origin;
    request.verb = "PUT";
    request.path = "/sink";
    request.uploadFile = file;
    InetConnection connection;
    return connection.Send(request) == 0;
}

bool UploadWithCurl(const std::string& origin, const std::string& file) {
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

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    TempConfigHome configHome;
    StandinServer server;
    const std::string origin = server.Origin();

    const std::string file =
        (std::filesystem::temp_directory_path() / "tav-upload-bench.bin").string();
    {
        std::ofstream out(file, std::ios::binary);
        std::string block(1024 * 1024, '\0');
        for (size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<char>(i * 31);
        }
        for (size_t written = 0; written < kFileBytes; written += block.size()) {
            out << block;
        }
    }

    // Baseline: the layer has made one small request (libraries, TLS and settings loaded).
    InetRequestA warmUp;
    warmUp.host = origin;
    warmUp.path = "/empty";
    InetConnection().Send(warmUp);
    const long baselineKb = PeakRssKb();

    std::vector<double> layer, cli;
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        if (!UploadWithLayer(origin, file)) {
            std::fprintf(stderr, "layer upload failed\n");
            return 1;
        }
        layer.push_back(Seconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        if (!UploadWithCurl(origin, file)) {
            std::fprintf(stderr, "curl upload failed\n");
            return 1;
        }
        cli.push_back(Seconds(std::chrono::steady_clock::now() - start));
        server.Reset();
    }
    const long growthKb = PeakRssKb() - baselineKb;
    std::filesystem::remove(file);

    std::printf("runs: %d of a %zu-byte PUT\n", runs, kFileBytes);
    std::printf("request layer median: %.1f ms (min %.1f)\n", Median(layer) * 1000,
                *std::min_element(layer.begin(), layer.end()) * 1000);
    std::printf("curl CLI median:      %.1f ms (min %.1f)\n", Median(cli) * 1000,
                *std::min_element(cli.begin(), cli.end()) * 1000);
    std::printf("wall-time ratio (layer / curl): %.2f (goal <= 1.2)\n",
                Median(layer) / Median(cli));
    std::printf("peak RSS growth of the layer: %ld kB (goal < 4096 kB)\n", growthKb);
    return 0;
}
