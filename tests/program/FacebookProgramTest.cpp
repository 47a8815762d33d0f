// The Facebook flows of the staged program, started through tav-host and driven like a user
// with xdotool, against the stand-in Graph service.
#include "FacebookAccountStore.h"
#include "HostRun.h"
#include "ProgramDriver.h"
#include "StandinServer.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FacebookProgramTest : public testing::Test {
protected:
    void SetUp() override {
        server_.PointService(u"GraphApi");
        FacebookAccount account;
        account.email = u"ann@example.com";
        account.password = u"Secret1";
        account.accessToken = u"EAAGstandinToken0123";
        stored_ = {{0, account}};
        ASSERT_EQ(FacebookAccountStore::SaveAll(stored_), 0);
    }

    TempConfigHome home_;
    StandinServer server_;
    FacebookAccountMap stored_;
};

// The list opens over the host's window while it exists, else as a window of its own;
// Escape ends the run with nothing written and nothing sent.
TEST_F(FacebookProgramTest, ShowFacebookAccountsOpensTheAccountListOverTheHostWindow) {
    struct Case {
        const char* name;
        std::vector<std::string> hostOptions;
        bool owned;
    };
    const Case cases[] = {
        {"host window", {"--host-kind", "1"}, true},
        {"no host window", {"--no-window"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> launch = {"--service", "2", "--action", "1"};
        launch.insert(launch.end(), test.hostOptions.begin(), test.hostOptions.end());
        HostRun host(launch);
        const std::string list = WaitForWindow("Facebook Accounts");
        ASSERT_NE(list, "");
        const std::string owner = OwnerWindowOf(list);
        if (test.owned) {
            EXPECT_EQ(owner, WaitForWindow("Quill"));
        } else {
            // Without an owner the toolkit may name its own hidden leader window.
            EXPECT_TRUE(owner.empty() || !IsShown(owner)) << owner;
        }
        PressKeys(list, "Escape");
        EXPECT_EQ(host.Wait(), 0);

        FacebookAccountMap after;
        FacebookAccountStore::LoadAll(after);
        EXPECT_EQ(after, stored_);
        EXPECT_EQ(server_.Journal().size(), 0u);
    }
}

} // namespace
