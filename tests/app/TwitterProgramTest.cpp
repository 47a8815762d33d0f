// The Twitter flows of the staged program, started through tav-host and driven like a user
// with xdotool, against the stand-in services.
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestBrowser.h"
#include "TwitterAccountStore.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Standard output of a shell command line.
std::string Output(const std::string& command) {
    std::string text;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        text += buffer;
    }
    return text;
}

// The id of the first visible window with that exact title, once it is shown; "" when none
// appears within a minute.
std::string WaitForWindow(const std::string& title) {
    std::string id = Output("timeout 60 xdotool search --sync --onlyvisible --name '^" + title +
                            "$' 2>/dev/null");
    return id.substr(0, id.find('\n'));
}

// Keys typed into a window, as a user at the keyboard would.
void PressKeys(const std::string& window, const std::string& keys) {
    Output("xdotool windowfocus --sync " + window + " key --delay 50 " + keys);
}

class TwitterProgramTest : public testing::Test {
protected:
    void SetUp() override {
        server_.PointService(u"TwitterWeb");
        server_.PointService(u"TwitterApi");
        server_.SetState(R"({"twitter_access_tokens": {"token-1": {"secret": "secret-1",
                           "screen_name": "alice"}}})");
    }

    static TwitterAccount StoredAccount(const char16_t* name, bool skipPrompt) {
        TwitterAccount account;
        account.screenName = name;
        account.password = u"Secret1";
        account.tokenKey = u"token-1";
        account.tokenSecret = u"secret-1";
        account.skipPasswordPrompt = skipPrompt;
        return account;
    }

    pid_t StartHost(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), TAV_HOST_PATH);
        return Spawn(arguments);
    }

    std::string Statuses() const { return server_.Control("GET", "/standin/twitter/statuses", ""); }

    TempConfigHome home_;
    StandinServer server_;
    TestBrowser browser_;
};

// The watchdog ends the flow while its first message box waits for an answer.
TEST_F(TwitterProgramTest, ClosedHostWindowEndsThePostFlowWithoutWebEngine) {
    char pattern[] = "/tmp/tav-ld-debug.XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    setenv("LD_DEBUG", "files", 1);
    setenv("LD_DEBUG_OUTPUT", (folder / "ld").c_str(), 1);
    const pid_t host = StartHost({"--service", "1", "--action", "2", "--close-after", "1"});
    unsetenv("LD_DEBUG");
    unsetenv("LD_DEBUG_OUTPUT");
    EXPECT_EQ(Wait(host), 0);

    std::string loaded;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream log(file.path());
        loaded.append(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(folder);
    EXPECT_NE(loaded.find("libTavAtlExt80.so"), std::string::npos);
    EXPECT_EQ(loaded.find("libQt6WebEngine"), std::string::npos);
    EXPECT_EQ(Statuses(), "[]");
}

TEST_F(TwitterProgramTest, DecliningToAddAnAccountEndsWithoutStoringOrPosting) {
    const TwitterAccountMap stored = {{0, StoredAccount(u"alice", true)}};
    ASSERT_EQ(TwitterAccountStore::SaveAll(stored), 0);
    // One past the last account: no usable account.
    const pid_t host = StartHost({"--service", "1", "--action", "2", "--account", "1"});
    const std::string box = WaitForWindow("Post to Twitter");
    ASSERT_NE(box, "");
    PressKeys(box, "alt+n");
    EXPECT_EQ(Wait(host), 0);

    TwitterAccountMap after;
    EXPECT_EQ(TwitterAccountStore::LoadAll(after), 0);
    EXPECT_EQ(after, stored);
    EXPECT_EQ(Statuses(), "[]");
}

} // namespace
