// Cost of the first call into a lazily bound library (load, resolve, patch) and of the
// calls after it, next to a call into a library bound at start-up.
#include "BenchLibraries.h"
#include "TavDelayLoad.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#ifdef TAV_BASE_LIBRARY_DIR
#include "TavBL.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Each sample runs in a fresh child, where the library is not loaded yet.
template <typename Call> std::vector<double> FirstCallSamples(Call call, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        int channel[2];
        if (pipe(channel) != 0) {
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            const Clock::time_point start = Clock::now();
            call();
            const double elapsed = MicrosecondsSince(start);
            _exit(write(channel[1], &elapsed, sizeof elapsed) == sizeof elapsed ? 0 : 1);
        }
        close(channel[1]);
        double elapsed = 0;
        if (read(channel[0], &elapsed, sizeof elapsed) == sizeof elapsed) {
            samples.push_back(elapsed);
        }
        close(channel[0]);
        waitpid(child, nullptr, 0);
    }
    std::sort(samples.begin(), samples.end());
    return samples;
}

void ReportFirstCall(const char* what, const std::vector<double>& samples) {
    if (samples.empty()) {
        std::printf("%-34s no samples\n", what);
        return;
    }
    std::printf("%-34s median %8.1f us  min %8.1f us  max %8.1f us  (%zu runs)\n", what,
                samples[samples.size() / 2], samples.front(), samples.back(), samples.size());
}

template <typename Next> void ReportLaterCalls(const char* what, Next next) {
    constexpr int calls = 100'000'000;
    int value = next(0);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        value = next(value);
    }
    const double nanoseconds = MicrosecondsSince(start) * 1000.0 / calls;
    std::printf("%-34s %6.2f ns per call (checksum %d)\n", what, nanoseconds, value);
}

} // namespace

#ifdef TAV_BASE_LIBRARY_DIR
// The base library is not staged beside this program: look in its build folder as well.
void* TavDelayLoadNotify(const char* soname) noexcept {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const std::filesystem::path& dir :
         {program / ".." / "Common80", std::filesystem::path(TAV_BASE_LIBRARY_DIR)}) {
        if (void* handle = dlopen((dir / soname).c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return handle;
        }
    }
    return nullptr;
}
#endif

int main() {
    constexpr int runs = 31;
    ReportFirstCall("first call, small library", FirstCallSamples([] { LazyNext(1); }, runs));
#ifdef TAV_BASE_LIBRARY_DIR
    ReportFirstCall("first call, TavBL80 (Qt-based)",
                    FirstCallSamples([] { CTavRegistry registry(0); }, runs));
#endif
    ReportLaterCalls("later calls through the stub", LazyNext);
    ReportLaterCalls("calls bound at start-up (PLT)", BoundNext);
    return 0;
}
