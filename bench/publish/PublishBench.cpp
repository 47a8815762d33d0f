// A 100 MB document published through DocPublishClient (sign-in, streamed upload, publish,
// info) against one PUT of the same file by the curl command line, both to the local
// stand-in; reports the wall-time ratio of the medians and the client's peak RSS growth
// over its baseline.
#include "DocPublishClient.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestText.h"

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

constexpr size_t kFileBytes = 100 * 1024 * 1024;
constexpr char16_t kUser[] = u"bench@example.com";
constexpr char16_t kPassword[] = u"bench";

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

bool PublishWithClient(const std::string& file) {
    std::u16string pathOrUrl = Widen(file);
    return DocPublishClient().PublishDocument(kUser, kPassword, pathOrUrl);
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

void WriteFile(const std::string& path, size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::string block(1024 * 1024, '\0');
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<char>(i * 31);
    }
    for (size_t written = 0; written < bytes; written += block.size()) {
        out.write(block.data(), static_cast<long>(std::min(block.size(), bytes - written)));
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    TempConfigHome configHome;
    StandinServer server;
    server.PointService(u"Publish");
    server.SetState(R"({"publish_users": {"bench@example.com": "bench"}})");
    const std::string origin = server.Origin();

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string file = (folder / "tav-publish-bench.bin").string();
    const std::string small = (folder / "tav-publish-bench-small.bin").string();
    WriteFile(file, kFileBytes);
    WriteFile(small, 1024);

    // Baseline: one small publish has run (libraries, settings, worker thread).
    if (!PublishWithClient(small)) {
        std::fprintf(stderr, "warm-up publish failed\n");
        return 1;
    }
    const long baselineKb = PeakRssKb();

    std::vector<double> client, cli;
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        if (!PublishWithClient(file)) {
            std::fprintf(stderr, "publish failed\n");
            return 1;
        }
        client.push_back(Seconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        if (!PutWithCurl(origin, file)) {
            std::fprintf(stderr, "curl upload failed\n");
            return 1;
        }
        cli.push_back(Seconds(std::chrono::steady_clock::now() - start));
        server.Reset();
    }
    const long growthKb = PeakRssKb() - baselineKb;
    std::filesystem::remove(file);
    std::filesystem::remove(small);

    std::printf("runs: %d of a %zu-byte document\n", runs, kFileBytes);
    std::printf("publish median:  %.1f ms (min %.1f)\n", Median(client) * 1000,
                *std::min_element(client.begin(), client.end()) * 1000);
    std::printf("curl -T median:  %.1f ms (min %.1f)\n", Median(cli) * 1000,
                *std::min_element(cli.begin(), cli.end()) * 1000);
    std::printf("wall-time ratio (publish / curl): %.2f (goal <= 1.2)\n",
                Median(client) / Median(cli));
    std::printf("peak RSS growth of the client: %ld kB (goal < 4096 kB)\n", growthKb);
    return 0;
}
