// Peak resident memory of one TwitPic upload job, against the process's resident size just
// before it. The body is built in one buffer, so the goal is at most one body plus 4 MB.
#include <ServiceSettingsWriter.h>
#include <StandinServer.h>
#include <TempConfigHome.h>
#include <TwitterJobStarters.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kPictureBytes = 10'000'000;
constexpr long kAllowanceKiB = 4 * 1024;

std::u16string Wide(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// A "Vm..." line of /proc/self/status, in KiB.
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

// Starts a new peak measurement at the current resident size.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

void WriteFile(const std::string& path, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 31 + i / 997);
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(size));
}

} // namespace

int main() {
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
    WriteFile(folder + "/small.png", 1000);
    WriteFile(folder + "/large.png", kPictureBytes);

    TwitterAccount account;
    account.tokenKey = u"1-bench";
    account.tokenSecret = u"s";
    // A small upload first, so the baseline holds everything a first transfer loads.
    std::u16string path = Wide(folder + "/small.png");
    if (UploadPictureToTwitPic(account, path) != 0) {
        std::fprintf(stderr, "warm-up upload failed\n");
        return 1;
    }

    if (!ResetPeak()) {
        std::fprintf(stderr, "cannot reset the peak (needs /proc/self/clear_refs)\n");
        return 1;
    }
    const long baseline = StatusKiB("VmRSS");
    path = Wide(folder + "/large.png");
    const int result = UploadPictureToTwitPic(account, path);
    const long peak = StatusKiB("VmHWM");
    server.Reset();
    std::filesystem::remove_all(folder);
    if (result != 0) {
        std::fprintf(stderr, "upload failed\n");
        return 1;
    }

    const long bodyKiB = static_cast<long>(kPictureBytes / 1024) + 1;
    const long over = peak - baseline;
    std::printf("picture bytes        %zu\n", kPictureBytes);
    std::printf("baseline RSS         %ld KiB\n", baseline);
    std::printf("peak RSS (job)       %ld KiB\n", peak);
    std::printf("over baseline        %ld KiB\n", over);
    std::printf("goal (body + 4 MiB)  %ld KiB\n", bodyKiB + kAllowanceKiB);
    std::printf("%s\n", over <= bodyKiB + kAllowanceKiB ? "within goal" : "OVER GOAL");
    return 0;
}
