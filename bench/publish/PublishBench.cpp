// A 100 MB document (or as many MiB as asked) published through DocPublishClient (sign-in,
// streamed upload, publish, info) against one PUT of the same file by the curl command
// line, both to the local stand-in; reports the wall- and CPU-time ratios of the medians
// and the client's peak RSS growth over its baseline.
#include "BenchSupport.h"
#include "DocPublishClient.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kMiB = 1024 * 1024;
constexpr size_t kDefaultMiB = 100;
constexpr char16_t kUser[] = u"bench@example.com";
constexpr char16_t kPassword[] = u"bench";

bool PublishWithClient(const std::string& file) {
    std::u16string pathOrUrl = Widen(file);
    return DocPublishClient().PublishDocument(kUser, kPassword, pathOrUrl) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const size_t fileBytes = (argc > 2 ? std::strtoul(argv[2], nullptr, 10) : kDefaultMiB) * kMiB;
    TempConfigHome configHome;
    StandinServer server;
    server.PointService(u"Publish");
    server.SetState(R"({"publish_users": {"bench@example.com": "bench"}})");
    const std::string origin = server.Origin();

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string file = (folder / "tav-publish-bench.bin").string();
    const std::string small = (folder / "tav-publish-bench-small.bin").string();
    WritePatternFile(file, fileBytes);
    WritePatternFile(small, 1024);

    // Baseline: one small publish has run (libraries, settings, worker thread).
    if (!PublishWithClient(small)) {
        std::fprintf(stderr, "warm-up publish failed\n");
        return 1;
    }
    const long baselineKiB = StatusKiB("VmHWM");
    UploadTimes times;
    const bool done = TimeAgainstCurl(
        runs, [&] { return PublishWithClient(file); }, [&] { return PutWithCurl(origin, file); },
        [&] { server.Reset(); }, times);
    const long growthKiB = StatusKiB("VmHWM") - baselineKiB;
    std::filesystem::remove(file);
    std::filesystem::remove(small);
    if (!done) {
        return 1;
    }
    std::printf("runs: %d of a %zu-byte document\n", runs, fileBytes);
    PrintAgainstCurl("publish", times);
    PrintPeakGrowth("publish", growthKiB);
    return 0;
}
