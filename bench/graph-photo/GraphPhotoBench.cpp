// Peak resident memory of one photo post, against the process's resident size just before
// it. The body holds the picture once, so the goal is at most one body plus 4 MB.
#include <GraphClient.h>
#include <StandinServer.h>
#include <TempConfigHome.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
    StandinServer server({.tls = true});
    server.PointService(u"GraphApi");

    const std::string folder = std::filesystem::temp_directory_path() / "graph-photo-bench";
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/small.png", 1000);
    WriteFile(folder + "/large.png", kPictureBytes);

    const std::u16string token = u"EAAGstandinToken0123";
    // A small post first, so the baseline holds everything a first transfer loads.
    if (GraphClient().PostPhoto(token, Wide(folder + "/small.png"), u"warm-up").code != 0) {
        std::fprintf(stderr, "warm-up post failed\n");
        return 1;
    }

    if (!ResetPeak()) {
        std::fprintf(stderr, "cannot reset the peak (needs /proc/self/clear_refs)\n");
        return 1;
    }
    const long baseline = StatusKiB("VmRSS");
    const int code = GraphClient().PostPhoto(token, Wide(folder + "/large.png"), u"bench").code;
    const long peak = StatusKiB("VmHWM");
    std::filesystem::remove_all(folder);
    if (code != 0) {
        std::fprintf(stderr, "photo post failed with code %d\n", code);
        return 1;
    }

    const long bodyKiB = static_cast<long>(kPictureBytes / 1024) + 1;
    const long over = peak - baseline;
    std::printf("picture bytes        %zu\n", kPictureBytes);
    std::printf("baseline RSS         %ld KiB\n", baseline);
    std::printf("peak RSS (post)      %ld KiB\n", peak);
    std::printf("over baseline        %ld KiB\n", over);
    std::printf("goal (body + 4 MiB)  %ld KiB\n", bodyKiB + kAllowanceKiB);
    std::printf("%s\n", over <= bodyKiB + kAllowanceKiB ? "within goal" : "OVER GOAL");
    return 0;
}
