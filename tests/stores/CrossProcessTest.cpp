#include "FacebookAccountStore.h"
#include "PrivateRegistry.h"
#include "TwitterAccountStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using CrossProcessTest = PrivateRegistryTest;

// Runs the writer in a child process and waits for it to succeed.
template <typename Writer> void InChildProcess(Writer writer) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        _exit(writer() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CrossProcessTest, AccountsWrittenByAnotherProcessAreRead) {
    // Read first, so a cache in this process would show up as stale data below.
    TwitterAccountMap twitter;
    ASSERT_EQ(TwitterAccountStore::LoadAll(twitter), 0);
    FacebookAccountMap facebook;
    FacebookAccountStore::LoadAll(facebook);

    const TwitterAccount tweeter{u"\uD55C", u"pw", u"k", u"s", u"", u"u", u"p", true};
    const FacebookAccount friendly{u"e@x", u"pw", u"tok", u"", u"", true};
    InChildProcess([&] {
        return TwitterAccountStore::SaveAll({{0, tweeter}}) == 0 &&
               TwitterAccountStore::SetCurrent(1) == 0 &&
               FacebookAccountStore::SaveAll({{0, friendly}}) == 0;
    });

    ASSERT_EQ(TwitterAccountStore::LoadAll(twitter), 0);
    EXPECT_EQ(twitter, (TwitterAccountMap{{0, tweeter}}));
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 1);
    FacebookAccountStore::LoadAll(facebook);
    EXPECT_EQ(facebook, (FacebookAccountMap{{0, friendly}}));
}

} // namespace
