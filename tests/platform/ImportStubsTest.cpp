// The test program reaches its libraries only through their import stubs.
#include "GoneLibrary.h"
#include "MappedLibraries.h"
#include "PartialLibrary.h"
#include "ProbeLibrary.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <barrier>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using testing::ExitedWithCode;

namespace {

// Seven integers (seed+1 to seed+7), eight doubles 1.5 to 8.5, a float, then a ninth double 9.5:
// more than the x86-64 registers hold, so the last integer and the last floating arguments go on
// the stack.
ProbeArguments RecordSample(long seed) {
    ProbeArguments out{};
    ProbeRecord(&out, seed + 1, seed + 2, seed + 3, seed + 4, seed + 5, seed + 6, seed + 7, 1.5,
                2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 0.25f, 9.5);
    return out;
}

// integers[i] must be seed+i+1 and doubles[i] must be 1.5+i; for seed 10, integers 11 to 17 and
// doubles 1.5 to 9.5, with 9.5 passed after the float.
bool HoldsSample(const ProbeArguments& recorded, long seed) {
    for (long i = 0; i < 7; ++i) {
        if (recorded.integers[i] != seed + i + 1) {
            return false;
        }
    }
    for (int i = 0; i < 9; ++i) {
        if (recorded.doubles[i] != 1.5 + i) {
            return false;
        }
    }
    return recorded.single == 0.25f;
}

// Statements of the death tests below: they report what they saw and end the process.
[[noreturn]] void ReportFirstCalls() {
    // The probe library must be unmapped before the first call and mapped after it; a later call
    // must work without another load.
    const bool before = IsMapped("libTavStubProbe.so");
    const bool first = HoldsSample(RecordSample(10), 10);
    const bool after = IsMapped("libTavStubProbe.so");
    const bool later = HoldsSample(RecordSample(20), 20);
    std::fprintf(stderr, "before=%d first=%d after=%d later=%d", before, first, after, later);
    // _Exit skips static destructors and atexit handlers; the result is already written to stderr,
    // which EXPECT_EXIT matches.
    std::_Exit(0);
}

[[noreturn]] void ReportConcurrentFirstCalls() {
    constexpr int threadCount = 8;
    // The barrier releases all eight threads at once, so their first calls race into the same
    // not-yet-bound stub; thread t uses seed 100*t.
    std::barrier start(threadCount);
    std::array<bool, threadCount> intact{};
    std::vector<std::jthread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            intact[t] = HoldsSample(RecordSample(100 * t), 100 * t);
        });
    }
    // Destroying the jthreads joins them, so every result is written before the count.
    threads.clear();
    std::fprintf(stderr, "intact=%d",
                 static_cast<int>(std::count(intact.begin(), intact.end(), true)));
    std::_Exit(0);
}

bool IsLoaded(const char* soname) {
    // RTLD_NOLOAD returns a handle only if the library is already loaded and never loads it; the
    // dlclose drops the reference this call added.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) {
        dlclose(handle);
    }
    return handle != nullptr;
}

[[noreturn]] void ReportSystemLibrary() {
    const bool before = IsLoaded("libcurl.so.4");
    const bool called = curl_version() != nullptr;
    const bool after = IsLoaded("libcurl.so.4");
    // Dropping this reference and the stub's own leaves it loaded all the same.
    if (void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(handle);
        dlclose(handle);
    }
    const bool kept = IsLoaded("libcurl.so.4");
    std::fprintf(stderr, "before=%d called=%d after=%d kept=%d", before, called, after, kept);
    std::_Exit(0);
}

// Death tests re-run the program from the start, so their statements see a process in
// which no stub has been called yet.
class ImportStubs : public testing::Test {
protected:
    // The threadsafe style re-executes the test binary for each death test.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ImportStubs, LoadsTheLibraryOnTheFirstCallOnly) {
    EXPECT_EXIT(ReportFirstCalls(), ExitedWithCode(0), "before=0 first=1 after=1 later=1");
}

// A library of the system (libcurl here) loads with its first call and stays to the end.
TEST_F(ImportStubs, SystemLibraryLoadsOnTheFirstCallAndIsNeverUnloaded) {
    EXPECT_EXIT(ReportSystemLibrary(), ExitedWithCode(0), "before=0 called=1 after=1 kept=1");
}

TEST_F(ImportStubs, ConcurrentFirstCallsAllReachTheLibrary) {
    EXPECT_EXIT(ReportConcurrentFirstCalls(), ExitedWithCode(0), "intact=8");
}

// The stub cannot find the library, so the failure hook prints the message and ends the process
// with code 1.
TEST_F(ImportStubs, MissingLibraryEndsTheProcessThroughTheFailureHook) {
    EXPECT_EXIT(GoneFunction(), ExitedWithCode(1),
                "could not find DLL\\(libTavStubGone\\.so\\)\\.");
}

// A function the installed library still has works; one it lacks fails only when it is called.
TEST_F(ImportStubs, FunctionMissingFromTheInstalledLibraryFailsOnlyWhenCalled) {
    EXPECT_EQ(PartialKept(1), 2);
    EXPECT_EXIT(PartialAdded(1), ExitedWithCode(1),
                "could not find _Z12PartialAddedi in DLL\\(libTavStubPartial\\.so\\)\\.");
}

TEST(ImportStubCalls, IntegerAndFloatingArgumentsOnRegistersAndStack) {
    EXPECT_TRUE(HoldsSample(RecordSample(-5), -5));
}

// Eight 256-bit vectors of eight floats each carry 64 values, 0.5 to 63.5, which must all come
// back in order.
TEST(ImportStubCalls, VectorArgumentsKeepAllTheirLanes) {
    std::array<float, 64> expected;
    for (int i = 0; i < 64; ++i) {
        expected[i] = static_cast<float>(i) + 0.5f;
    }
    __m256 vectors[8];
    for (int v = 0; v < 8; ++v) {
        vectors[v] = _mm256_loadu_ps(&expected[8 * v]);
    }
    std::array<float, 64> recorded{};
    ProbeRecordVectors(recorded.data(), vectors[0], vectors[1], vectors[2], vectors[3], vectors[4],
                       vectors[5], vectors[6], vectors[7]);
    EXPECT_EQ(recorded, expected);
}

// Variadic doubles pass through the stub with the count of vector registers used, which a stub
// that lost it would corrupt.
TEST(ImportStubCalls, VariadicFloatingArgumentsAreCounted) {
    char text[64];
    ProbeFormat(text, sizeof text, "%d %.2f %s %.1f", 42, 3.25, "mid", -0.5);
    EXPECT_STREQ(text, "42 3.25 mid -0.5");
}

// A five-field struct too large for registers, returned through memory the caller provides.
TEST(ImportStubCalls, StructReturnedInMemory) {
    const ProbeBox box = ProbeMakeBox(1.0, 2.0, 3.0, 4.0, 77);
    EXPECT_EQ(box.left, 1.0);
    EXPECT_EQ(box.top, 2.0);
    EXPECT_EQ(box.right, 3.0);
    EXPECT_EQ(box.bottom, 4.0);
    EXPECT_EQ(box.tag, 77);
}

// Reverses by UTF-16 units, so the emoji's surrogate pair comes back swapped: D83D DE00 becomes
// DE00 D83D before "cba".
TEST(ImportStubCalls, WideStringInAndOut) {
    EXPECT_EQ(ProbeReverse(u"abc\U0001F600"), u"\xDE00\xD83D"
                                              u"cba");
}

TEST(ImportStubCalls, ExceptionReachesTheCaller) {
    try {
        ProbeThrow("thrown in the library");
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "thrown in the library");
    }
}

// Alive counts live objects: one inside the block, none after the destructor ran through the stub.
TEST(ImportStubCalls, ClassConstructedUsedAndDestroyed) {
    {
        CProbeCounter counter(40);
        EXPECT_EQ(counter.Add(2), 42);
        EXPECT_EQ(CProbeCounter::Alive(), 1);
    }
    EXPECT_EQ(CProbeCounter::Alive(), 0);
}

} // namespace
