/*
 * Implements TestHome. SetUp makes a unique directory from a mkdtemp pattern and points HOME, the
 * XDG config and data folders and TAV_SYSTEM_CONFIG_DIR into it. TearDown removes it all.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <unistd.h>

void TestHome::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavbl-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("TAV_SYSTEM_CONFIG_DIR", (home_ / "system").c_str(), 1);
}

void TestHome::TearDown() {
    std::filesystem::remove_all(home_);
}
