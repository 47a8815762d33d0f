#include "FacebookAccountStore.h"
#include "PrivateRegistry.h"
#include "TwitterAccountStore.h"

#include <gtest/gtest.h>

#include <set>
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

// Two instances add an account 100 times each, the way the flows add one (load, add and
// save under the list's lock), and every save also stamps all records with its writer and
// round, so a list read as a mix of two saves shows up as mixed stamps.
TEST_F(CrossProcessTest, ConcurrentAdditionsAreNeverLostNorReadMixed) {
    constexpr int kRounds = 100;
    const auto adder = [](char16_t writer) {
        return [writer] {
            for (int round = 0; round < kRounds; ++round) {
                const TwitterAccountStore::ListLock lock;
                TwitterAccountMap map;
                if (!lock.Held() || TwitterAccountStore::LoadAll(map) != 0) {
                    return false;
                }
                const std::u16string stamp = writer + std::u16string(AccountValueName(round));
                map[map.empty() ? 0 : map.rbegin()->first + 1] = {stamp, u"", u"", u"",
                                                                  u"",   u"", u"", false};
                for (auto& [index, account] : map) {
                    account.password = stamp;
                }
                if (TwitterAccountStore::SaveAll(map) != 0) {
                    return false;
                }
            }
            return true;
        };
    };
    std::vector<pid_t> children;
    for (const char16_t writer : {u'A', u'B'}) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            _exit(adder(writer)() ? 0 : 1);
        }
        children.push_back(child);
    }
    int mixedReads = 0;
    for (int read = 0; read < 200; ++read) {
        TwitterAccountMap map;
        ASSERT_EQ(TwitterAccountStore::LoadAll(map), 0);
        for (const auto& [index, account] : map) {
            mixedReads += account.password != map.begin()->second.password;
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(mixedReads, 0);

    TwitterAccountMap map;
    ASSERT_EQ(TwitterAccountStore::LoadAll(map), 0);
    std::set<std::u16string> names;
    for (const auto& [index, account] : map) {
        names.insert(account.screenName);
    }
    EXPECT_EQ(map.size(), 2u * kRounds);
    EXPECT_EQ(names.size(), 2u * kRounds);
}

} // namespace
