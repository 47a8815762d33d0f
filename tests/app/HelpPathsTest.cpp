// Help paths found from the host window: its owner's executable, then its folder.
#include "TestText.h"
#include <gtest/gtest.h>

#include "HostHelpPaths.h"
#include "SuiteShellServices.h"
// Xlib's macros last: they clash with names in the headers above.
#include "X11TestWindow.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A host program in a folder of its own, with its help files beside it.
class HostInFolder {
public:
    HostInFolder() {
        char pattern[] = "/tmp/tav-help-host.XXXXXX";
        folder_ = mkdtemp(pattern);
        fs::create_directories(folder_ / "Help");
        std::ofstream(folder_ / "Help" / "quill.CHM") << "help";
        std::ofstream(folder_ / "Help" / "tavctx.CHM") << "context help";
        fs::copy_file("/bin/sleep", folder_ / "quill");
        const std::string program = (folder_ / "quill").string();
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
        posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ);
    }
    ~HostInFolder() {
        Stop();
        fs::remove_all(folder_);
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    pid_t Pid() const { return pid_; }
    std::string Folder() const { return folder_.string(); }

private:
    fs::path folder_;
    pid_t pid_ = 0;
};

class HelpPathsTest : public testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override { XCloseDisplay(display_); }

    Display* display_ = nullptr;
    HostInFolder host_;
    SuiteShellServices services_;
};

TEST_F(HelpPathsTest, FormedBesideTheHostExecutableWithTheSeparatorDoubled) {
    X11TestWindow window(display_, host_.Pid());
    const HelpPaths paths = ComputeHelpPaths(1, window.Id(), services_);
    EXPECT_EQ(paths.helpFile, Widen(host_.Folder() + "//Help/quill.CHM"));
    EXPECT_EQ(paths.contextHelp, Widen(host_.Folder() + "//Help/tavctx.CHM::/context.txt"));

    // An unknown host kind has no help base name.
    EXPECT_EQ(ComputeHelpPaths(7, window.Id(), services_).helpFile,
              Widen(host_.Folder() + "//Help/.CHM"));
}

TEST_F(HelpPathsTest, EmptyWhenTheHostProcessCannotBeRead) {
    X11TestWindow window(display_, host_.Pid());
    host_.Stop();
    const HelpPaths paths = ComputeHelpPaths(1, window.Id(), services_);
    EXPECT_EQ(paths.helpFile, u"");
    EXPECT_EQ(paths.contextHelp, u"");
}

} // namespace
