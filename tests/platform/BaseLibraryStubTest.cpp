// The base library bound through its import stub, with the notification hook replaced.
#include "MappedLibraries.h"
#include "TavBL.h"
#include "TavDelayLoad.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// Each soname the hook was asked for, in the order asked.
std::vector<std::string> requested;
}

// The base library stays in its build folder.
void* TavDelayLoadNotify(const char* soname) noexcept {
    // Recorded before loading, so a request shows up even when dlopen fails.
    requested.emplace_back(soname);
    const std::string path = std::string(TAV_BASE_LIBRARY_DIR) + "/" + soname;
    // Loads from the build folder; RTLD_LOCAL keeps the library's symbols out of the global
    // lookup.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

namespace {

// The registry files go to a fresh temporary config folder; the library must be unmapped before
// the first registry call, mapped after, and asked for once in all.
TEST(BaseLibraryThroughStubs, RegistryRoundTripLoadsTheLibraryOnce) {
    char home[] = "/tmp/tav-stub-registry-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    setenv("XDG_CONFIG_HOME", home, 1);

    EXPECT_FALSE(IsMapped("libTavBL80.so"));
    {
        CTavRegistry registry(u"Software\\TAV\\StubCheck", HKEY_CURRENT_USER, 0);
        EXPECT_TRUE(registry.WriteDwordValue(nullptr, u"Answer", 42));
        DWORD value = 0;
        EXPECT_TRUE(registry.GetDwordValue(nullptr, u"Answer", value));
        EXPECT_EQ(value, 42u);
    }
    EXPECT_TRUE(IsMapped("libTavBL80.so"));
    EXPECT_EQ(requested, std::vector<std::string>{"libTavBL80.so"});

    std::filesystem::remove_all(home);
}

} // namespace
