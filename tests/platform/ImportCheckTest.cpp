// The post-build import check on programs that break the binding rules, and on this one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

namespace {

struct CheckResult {
    int exitCode;
    std::string output;
};

// Runs the import checker on a program through the shell with stderr merged into the pipe, reading
// everything in 512-byte chunks.
CheckResult RunCheck(const std::string& program) {
    const std::string command =
        std::string(TAV_PYTHON3) + " " + TAV_IMPORT_CHECKER + " " + program + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    CheckResult result{-1, {}};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        result.output += buffer;
    }
    const int status = pclose(pipe);
    // -1 when the checker did not exit normally, such as when a signal ended it, so no test
    // mistakes that for a real exit code.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A fixture program breaking all three rules: each must be reported, and the check must exit with
// 1.
TEST(ImportCheck, RejectsStartUpBindingAndImportedData) {
    const CheckResult result = RunCheck(TAV_FIXTURE_IMPORTS_SUITE_DATA);
    EXPECT_EQ(result.exitCode, 1);
    for (const char* expected :
         {"needs libTavBL80.so at start-up", "imports data fakeCopiedCounter (copy relocation)",
          "imports data fakeReferencedCounter (undefined data symbol)"}) {
        EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
    }
}

// Each fixture links one of these libraries directly and must be reported for needing it at
// start-up.
TEST(ImportCheck, RejectsQtXlibAndTheNetworkStack) {
    const std::pair<const char*, const char*> cases[] = {
        {TAV_FIXTURE_LINKS_QT, "needs libQt6Core.so.6 at start-up"},
        {TAV_FIXTURE_LINKS_CURL, "needs libcurl.so.4 at start-up"},
        {TAV_FIXTURE_LINKS_X11, "needs libX11.so.6 at start-up"},
    };
    for (const auto& [program, expected] : cases) {
        SCOPED_TRACE(program);
        const CheckResult result = RunCheck(program);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
    }
}

// This program uses the C++ runtime's data (std::cerr through GoogleTest) and binds its
// libraries through stubs only.
TEST(ImportCheck, AcceptsProgramBoundThroughStubs) {
    // The checker runs on this test program itself, found through /proc/self/exe.
    const CheckResult result = RunCheck(std::filesystem::read_symlink("/proc/self/exe"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

} // namespace
