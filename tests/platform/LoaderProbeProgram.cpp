// A program with the library loader, run by the loader tests from installed trees. It
// prints PATH as main sees it, calls the libraries its arguments name, and reports which
// of them are still mapped once every exit handler (the loader's release among them) ran.
#include "LoaderFakeLibraries.h"
#include "MappedLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kLibraries[] = {"libTavBL80.so", "libTavIMM80.so", "libTavAtlExt80.so",
                                  "libTavLoaderPlain.so"};

bool callAtExit = false;

// A static destructor that still uses a library through its stub.
struct LateCaller {
    ~LateCaller() {
        if (callAtExit) {
            std::printf("late call %d\n", FakeFrameworkFunction());
            std::fflush(stdout);
        }
    }
} lateCaller;

// Runs after the exit handlers, before the remaining libraries' own destructors.
[[gnu::destructor]] void ReportMapped() {
    std::string mapped;
    for (const char* library : kLibraries) {
        if (IsMapped(library)) {
            mapped += std::string(" ") + library;
        }
    }
    std::printf("mapped after exit:%s\n", mapped.empty() ? " none" : mapped.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const char* path = std::getenv("PATH");
    std::printf("PATH=%s\n", path ? path : "(unset)");
    std::fflush(stdout);
    for (int i = 1; i < argc; ++i) {
        const std::string action = argv[i];
        int result = 0;
        if (action == "base") {
            result = FakeBaseFunction();
        } else if (action == "framework") {
            result = FakeFrameworkFunction();
        } else if (action == "plain") {
            result = FakePlainFunction();
        } else if (action == "late") {
            callAtExit = true;
        }
        std::printf("called %s %d\n", action.c_str(), result);
        std::fflush(stdout);
    }
    return 0;
}
