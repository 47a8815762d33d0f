/*
 * Checks that adding a Twitter account as current appends it to the stored account map and makes
 * its index the current one. Each test runs in its own temporary config home. It saves a starting
 * state through TwitterAccountStore, calls AddTwitterAccountAsCurrent, then reloads the map and
 * the current index and compares them.
 */
#include "TwitterAccountAdd.h"
#include "TempConfigHome.h"
#include "TwitterAccountStore.h"

#include <gtest/gtest.h>

namespace {

// Accounts built here share the password "secret", so map comparisons in these tests turn on
// screen name and index.
TwitterAccount Named(const char16_t* name) {
    TwitterAccount account;
    account.screenName = name;
    account.password = u"secret";
    return account;
}

TEST(TwitterAccountAdd, FirstAccountOfAnEmptyStoreIsTheOnlyOneAndCurrent) {
    TempConfigHome home;
    EXPECT_EQ(AddTwitterAccountAsCurrent(Named(u"carol")), 0);
    TwitterAccountMap stored;
    ASSERT_EQ(TwitterAccountStore::LoadAll(stored), 0);
    EXPECT_EQ(stored, (TwitterAccountMap{{0, Named(u"carol")}}));
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 0);
}

TEST(TwitterAccountAdd, StoredAccountsStayAndTheNewOneFollowsThemAsCurrent) {
    TempConfigHome home;
    const TwitterAccountMap before = {{0, Named(u"alice")}, {1, Named(u"bob")}};
    ASSERT_EQ(TwitterAccountStore::SaveAll(before), 0);
    ASSERT_EQ(TwitterAccountStore::SetCurrent(0), 0);

    // With indices 0 and 1 stored, the new account gets index 2, one past the highest, and that
    // index is also the return value.
    EXPECT_EQ(AddTwitterAccountAsCurrent(Named(u"carol")), 2);
    TwitterAccountMap stored;
    ASSERT_EQ(TwitterAccountStore::LoadAll(stored), 0);
    EXPECT_EQ(stored,
              (TwitterAccountMap{{0, Named(u"alice")}, {1, Named(u"bob")}, {2, Named(u"carol")}}));
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 2);
}

TEST(TwitterAccountAdd, AccountTheStoreCannotHoldChangesNothing) {
    TempConfigHome home;
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"alice")}}), 0);
    TwitterAccount unstorable = Named(u"carol");
    // The test expects -1 for a password ending in ';', and both the stored map and the current
    // index must stay as saved.
    unstorable.password = u"ends;";
    EXPECT_EQ(AddTwitterAccountAsCurrent(unstorable), -1);
    TwitterAccountMap stored;
    ASSERT_EQ(TwitterAccountStore::LoadAll(stored), 0);
    EXPECT_EQ(stored, (TwitterAccountMap{{0, Named(u"alice")}}));
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 0);
}

} // namespace
