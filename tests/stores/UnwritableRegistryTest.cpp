/*
 * Points the registry's storage at a path under a device file, so that no folder for it can be
 * created. It then checks that every store write reports -1 for both account stores, while a load
 * still succeeds and finds no accounts.
 */
#include "FacebookAccountStore.h"
#include "PrivateRegistry.h"
#include "TwitterAccountStore.h"

#include <gtest/gtest.h>

namespace {

using UnwritableRegistryTest = PrivateRegistryTest;

// The setenv replaces any value already set, so this test's writes cannot reach a real folder.
TEST_F(UnwritableRegistryTest, FailedWritesAreReported) {
    // No folder can be made below a device file, so every write fails.
    setenv("XDG_CONFIG_HOME", "/dev/null/registry", 1);
    const TwitterAccountMap twitter{{0, {u"a", u"b", u"c", u"d", u"", u"", u"", false}}};
    EXPECT_EQ(TwitterAccountStore::SaveAll(twitter), -1);
    EXPECT_EQ(TwitterAccountStore::SetCurrent(0), -1);
    EXPECT_EQ(TwitterAccountStore::WriteOptions(1, 1), -1);
    EXPECT_EQ(FacebookAccountStore::SaveAll({{0, {u"e", u"p", u"t", u"", u"", false}}}), -1);
    EXPECT_EQ(FacebookAccountStore::Save({u"e", u"p", u"t", u"", u"", false}, 0), -1);

    TwitterAccountMap loaded;
    // Reading a store that cannot exist is not an error: LoadAll returns 0 with an empty map.
    EXPECT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_TRUE(loaded.empty());
}

} // namespace
