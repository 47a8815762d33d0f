// Peak resident memory of one TwitPic upload job, against the process's resident size just
// before it (goal: at most one body plus 1 MB); then the CPU time of the job against a curl
// multipart POST of the same picture, alternated.
#include "BenchSupport.h"
#include "ServiceSettingsWriter.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestText.h"
#include "TwitterJobStarters.h"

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
    StandinServer server;
    for (const char16_t* service : {u"TwitterApi", u"TwitterWeb", u"TwitPic"}) {
        server.PointService(service);
    }
    WriteServiceString(u"TwitterConsumerKey", u"BenchConsumerKey");
    WriteServiceString(u"TwitterConsumerSecret", u"BenchConsumerSecret");
    WriteServiceString(u"TwitPicApiKey", u"00112233445566778899aabbccddeeff");
    server.SetState(R"({"twitter_consumers": {"BenchConsumerKey": "BenchConsumerSecret"},
        "twitter_access_tokens": {"1-bench": {"secret": "s", "screen_name": "bench"}},
        "twitpic_api_key": "00112233445566778899aabbccddeeff"})");

    const std::string folder = std::filesystem::temp_directory_path() / "twitpic-bench";
    std::filesystem::create_directories(folder);
    WritePatternFile(folder + "/small.png", 1000);
    WritePatternFile(folder + "/large.png", kPictureBytes);

    TwitterAccount account;
    account.tokenKey = u"1-bench";
    account.tokenSecret = u"s";
    // A small upload first, so the baseline holds everything a first transfer loads.
    std::u16string path = Widen(folder + "/small.png");
    if (UploadPictureToTwitPic(account, path) != 0) {
        std::fprintf(stderr, "warm-up upload failed\n");
        return 1;
    }

    if (!ResetPeak()) {
        std::fprintf(stderr, "cannot reset the peak (needs /proc/self/clear_refs)\n");
        return 1;
    }
    const long baseline = StatusKiB("VmRSS");
    const std::u16string large = Widen(folder + "/large.png");
    // The job replaces the path it is given by the picture's page address.
    const auto upload = [&] {
        std::u16string picture = large;
        return UploadPictureToTwitPic(account, picture) == 0;
    };
    const bool uploaded = upload();
    const long peak = StatusKiB("VmHWM");
    server.Reset();
    UploadTimes times;
    const bool timed =
        uploaded &&
        TimeAgainstCurl(
            runs, upload,
            [&] { return PostFormWithCurl(server.Origin(), "media", folder + "/large.png", ""); },
            [&] { server.Reset(); }, times);
    std::filesystem::remove_all(folder);
    if (!timed) {
        std::fprintf(stderr, "upload failed\n");
        return 1;
    }

    PrintPeakOverBody("peak RSS (job)", kPictureBytes, baseline, peak);
    std::printf("runs: %d\n", runs);
    PrintAgainstCurl("job", times);
    return 0;
}
