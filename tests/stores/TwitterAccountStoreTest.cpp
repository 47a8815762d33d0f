/*
 * Tests the store that keeps the account list under the Twitter accounts key. The accounts are
 * written as binary values named "0", "1", …, and a "TotalAccountSize" value holds the count. The
 * store also keeps a current index and two option values. SaveAll renumbers the map's keys from 0
 * in map order and writes the count. LoadAll trusts that count, not the values it finds, so values
 * left over from a longer list are ignored. The tests read and write the raw values through the
 * fixture's helpers, which lets them plant damaged, empty or missing records.
 */
#include "TwitterAccountStore.h"
#include "PrivateRegistry.h"
#include "TwitterAccountRecord.h"

#include <gtest/gtest.h>

namespace {

constexpr int kKey = TAV_REGPATH_TWITTER_ACCOUNTS;

// Gives each field a value derived from the name. The pin is left empty because the store never
// keeps a pin, so the loaded account can equal the saved one.
TwitterAccount Named(const std::u16string& name, bool skip = false) {
    return {name, u"pw-" + name, u"key-" + name, u"secret-" + name, u"", u"", u"", skip};
}

using TwitterAccountStoreTest = PrivateRegistryTest;

// With nothing stored, ReadOptions succeeds and leaves both outputs untouched. That is why they
// are preset to values the store would not choose.
TEST_F(TwitterAccountStoreTest, EmptyStore) {
    TwitterAccountMap map;
    EXPECT_EQ(TwitterAccountStore::LoadAll(map), 0);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 0);
    TwitterAccount account;
    EXPECT_EQ(TwitterAccountStore::Load(0, account), -1);

    DWORD picService = 0xFFFFFFFF;
    DWORD autoShortUrl = 1;
    EXPECT_EQ(TwitterAccountStore::ReadOptions(picService, autoShortUrl), 0);
    EXPECT_EQ(picService, 0xFFFFFFFFu);
    EXPECT_EQ(autoShortUrl, 1u);
}

TEST_F(TwitterAccountStoreTest, SaveRenumbersKeysAndRoundTrips) {
    const TwitterAccount withPublishing{u"\uD55C\uAE00", u"p\u00E4ss", u"k", u"s", u"",
                                        u"user",         u"pw",        true};
    // Keys 0, 2 and 5 are stored as "0", "1" and "2". No value "5" is ever written.
    const TwitterAccountMap saved{{0, Named(u"zero")}, {2, withPublishing}, {5, Named(u"five")}};
    ASSERT_EQ(TwitterAccountStore::SaveAll(saved), 0);

    EXPECT_EQ(ReadDword(kKey, u"TotalAccountSize", 0), 3u);
    EXPECT_TRUE(HasValue(kKey, u"2"));
    EXPECT_FALSE(HasValue(kKey, u"5"));

    TwitterAccountMap loaded;
    ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    const TwitterAccountMap expected{{0, Named(u"zero")}, {1, withPublishing}, {2, Named(u"five")}};
    EXPECT_EQ(loaded, expected);

    TwitterAccount one;
    ASSERT_EQ(TwitterAccountStore::Load(1, one), 0);
    EXPECT_EQ(one, withPublishing);
    // Only indexes from 0 to count − 1 load. Here that is 0 to 2, so 3 and -1 fail.
    EXPECT_EQ(TwitterAccountStore::Load(3, one), -1);
    EXPECT_EQ(TwitterAccountStore::Load(-1, one), -1);
}

// Saving a shorter list overwrites only the first values and lowers the count. Value "2" from the
// three-account save stays byte for byte, but it is no longer read.
TEST_F(TwitterAccountStoreTest, ShrinkingSaveLeavesOlderValuesUncounted) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"a")}, {1, Named(u"b")}, {2, Named(u"c")}}),
              0);
    const std::vector<uint8_t> oldThird = ReadBinary(kKey, u"2");

    ASSERT_EQ(TwitterAccountStore::SaveAll({{7, Named(u"x")}}), 0);
    EXPECT_EQ(ReadDword(kKey, u"TotalAccountSize", 99), 1u);
    EXPECT_EQ(ReadBinary(kKey, u"2"), oldThird);
    TwitterAccountMap loaded;
    ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_EQ(loaded, (TwitterAccountMap{{0, Named(u"x")}}));

    // An empty save writes a count of 0 and deletes nothing. "0" is still there, but LoadAll
    // returns an empty map.
    ASSERT_EQ(TwitterAccountStore::SaveAll({}), 0);
    EXPECT_EQ(ReadDword(kKey, u"TotalAccountSize", 99), 0u);
    EXPECT_TRUE(HasValue(kKey, u"0"));
    loaded.clear();
    ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_TRUE(loaded.empty());
}

// SetCurrent accepts 0 up to the count itself. With three accounts, 3 is allowed, but Load of that
// index fails. 4 and -1 are refused, and the index keeps its last good value.
TEST_F(TwitterAccountStoreTest, CurrentIndexAcceptsOnePastTheLastAccount) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"a")}, {1, Named(u"b")}, {2, Named(u"c")}}),
              0);
    EXPECT_EQ(TwitterAccountStore::SetCurrent(2), 0);
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 2);

    EXPECT_EQ(TwitterAccountStore::SetCurrent(3), 0);
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 3);
    TwitterAccount account;
    EXPECT_EQ(TwitterAccountStore::Load(TwitterAccountStore::GetCurrent(), account), -1);

    EXPECT_EQ(TwitterAccountStore::SetCurrent(4), -1);
    EXPECT_EQ(TwitterAccountStore::SetCurrent(-1), -1);
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 3);
}

TEST_F(TwitterAccountStoreTest, OptionsRoundTrip) {
    ASSERT_EQ(TwitterAccountStore::WriteOptions(1, 0), 0);
    DWORD picService = 7;
    DWORD autoShortUrl = 7;
    EXPECT_EQ(TwitterAccountStore::ReadOptions(picService, autoShortUrl), 0);
    EXPECT_EQ(picService, 1u);
    EXPECT_EQ(autoShortUrl, 0u);
}

// LoadAll stops quietly at the first empty value and keeps what came before it. A value missing
// below the count, by contrast, makes LoadAll return -1, though the accounts read up to that point
// stay in the map.
TEST_F(TwitterAccountStoreTest, LoadingStopsAtAnEmptyRecordAndFailsAtAMissingOne) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"a")}, {1, Named(u"b")}, {2, Named(u"c")}}),
              0);
    WriteBinary(kKey, u"1", {});
    TwitterAccountMap loaded;
    EXPECT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_EQ(loaded, (TwitterAccountMap{{0, Named(u"a")}}));

    // An empty value still loads on its own; the caller's account stays as it was.
    TwitterAccount account = Named(u"old");
    EXPECT_EQ(TwitterAccountStore::Load(1, account), 0);
    EXPECT_EQ(account, Named(u"old"));

    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"a")}, {1, Named(u"b")}, {2, Named(u"c")}}),
              0);
    WriteDword(kKey, u"TotalAccountSize", 4);
    loaded.clear();
    EXPECT_EQ(TwitterAccountStore::LoadAll(loaded), -1);
    EXPECT_EQ(loaded.size(), 3u);
}

// A record that fails to decode still takes its index, as a default account, so the indexes after
// it keep their positions.
TEST_F(TwitterAccountStoreTest, DamagedRecordLoadsAsAnEmptyAccountAndTheOthersStillLoad) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"a")}, {1, Named(u"b")}, {2, Named(u"c")}}),
              0);
    std::vector<uint8_t> truncated = ReadBinary(kKey, u"1");
    truncated.resize(7);
    WriteBinary(kKey, u"1", truncated);

    TwitterAccountMap loaded;
    ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_EQ(loaded, (TwitterAccountMap{{0, Named(u"a")}, {1, {}}, {2, Named(u"c")}}));
}

// Saves kMaxAccounts accounts, which gives values "0" to "999".
TEST_F(TwitterAccountStoreTest, AtMostOneThousandAccounts) {
    TwitterAccountMap many;
    for (int i = 0; i < TwitterAccountStore::kMaxAccounts; ++i) {
        many[i] = Named(u"n");
    }
    many[0] = Named(u"first");
    ASSERT_EQ(TwitterAccountStore::SaveAll(many), 0);
    EXPECT_TRUE(HasValue(kKey, u"999"));

    // One more is refused before anything is written.
    TwitterAccountMap tooMany = many;
    // Key -1 sorts before 0, so if this list were written, "extra" would land at index 0. The
    // check that loaded[0] is still "first" shows that nothing was written.
    tooMany[-1] = Named(u"extra");
    EXPECT_EQ(TwitterAccountStore::SaveAll(tooMany), -1);
    EXPECT_FALSE(HasValue(kKey, u"1000"));

    TwitterAccountMap loaded;
    ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_EQ(loaded.size(), 1000u);
    EXPECT_EQ(loaded[0], Named(u"first"));
}

} // namespace
