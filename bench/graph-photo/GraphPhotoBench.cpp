// Peak resident memory of one photo post, against the process's resident size just before
// it (goal: at most one body plus 1 MB); then the CPU time of the post against a curl
// multipart POST of the same picture over the same TLS, alternated.
#include "BenchSupport.h"
#include "GraphClient.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kPictureBytes = 10'000'000;

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    TempConfigHome home;
    StandinServer server({.tls = true});
    server.PointService(u"GraphApi");

    const std::string folder = std::filesystem::temp_directory_path() / "graph-photo-bench";
    std::filesystem::create_directories(folder);
    WritePatternFile(folder + "/small.png", 1000);
    WritePatternFile(folder + "/large.png", kPictureBytes);

    const std::u16string token = u"EAAGstandinToken0123";
    // A small post first, so the baseline holds everything a first transfer loads.
    if (GraphClient().PostPhoto(token, Widen(folder + "/small.png"), u"warm-up").code != 0) {
        std::fprintf(stderr, "warm-up post failed\n");
        return 1;
    }

    if (!ResetPeak()) {
        std::fprintf(stderr, "cannot reset the peak (needs /proc/self/clear_refs)\n");
        return 1;
    }
    const long baseline = StatusKiB("VmRSS");
    const std::u16string large = Widen(folder + "/large.png");
    const int code = GraphClient().PostPhoto(token, large, u"bench").code;
    const long peak = StatusKiB("VmHWM");
    if (code != 0) {
        std::fprintf(stderr, "photo post failed with code %d\n", code);
        return 1;
    }
    UploadTimes times;
    const bool timed = TimeAgainstCurl(
        runs, [&] { return GraphClient().PostPhoto(token, large, u"bench").code == 0; },
        [&] {
            return PostFormWithCurl(server.Origin(), "source", folder + "/large.png",
                                    server.CaFile());
        },
        [&] { server.Reset(); }, times);
    std::filesystem::remove_all(folder);
    if (!timed) {
        return 1;
    }

    PrintPeakOverBody("peak RSS (post)", kPictureBytes, baseline, peak);
    std::printf("runs: %d\n", runs);
    PrintAgainstCurl("post", times);
    return 0;
}
