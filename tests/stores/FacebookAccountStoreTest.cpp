/*
 * Checks FacebookAccountStore against the raw key values the fixture reads and writes: how SaveAll
 * renumbers and counts records, how Save and LoadAll treat indexes against the stored count, how
 * the current index is clamped, and how damaged or oversized stores load. TotalAccountSize decides
 * which numbered values LoadAll reads, so values beyond it can stay in the key unread.
 */
#include "FacebookAccountStore.h"
#include "FacebookAccountRecord.h"
#include "PrivateRegistry.h"

#include <gtest/gtest.h>

namespace {

constexpr int kKey = TAV_REGPATH_FACEBOOK_ACCOUNTS;

// The bool becomes the account's last field; the two publish fields stay empty.
FacebookAccount Named(const std::u16string& email, bool skip = false) {
    return {email, u"pw-" + email, u"token-" + email, u"", u"", skip};
}

// LoadAll into a fresh map, with its return value ignored.
FacebookAccountMap Loaded() {
    FacebookAccountMap map;
    FacebookAccountStore::LoadAll(map);
    return map;
}

using FacebookAccountStoreTest = PrivateRegistryTest;

TEST_F(FacebookAccountStoreTest, EmptyStore) {
    EXPECT_TRUE(Loaded().empty());
    EXPECT_EQ(FacebookAccountStore::GetCurrent(), 0);
}

// Keys 0, 2 and 5 are saved as "0", "1" and "2" in map order, so the gaps close and the count is
// 3.
TEST_F(FacebookAccountStoreTest, SaveRenumbersKeysAndRoundTrips) {
    const FacebookAccount korean{u"\uD55C\uAE00@example.com",
                                 u"\uBE44\uBC00\U0001F511",
                                 u"tok",
                                 u"user",
                                 u"p\u00E4ss",
                                 true};
    const FacebookAccount empty{};
    const FacebookAccountMap saved{{0, Named(u"a@x")}, {2, korean}, {5, empty}};
    ASSERT_EQ(FacebookAccountStore::SaveAll(saved), 0);

    EXPECT_EQ(ReadDword(kKey, u"TotalAccountSize", 0), 3u);
    EXPECT_FALSE(HasValue(kKey, u"5"));
    // Stored with the terminating zero unit: (units + 1) * 2 bytes.
    EXPECT_EQ(ReadBinary(kKey, u"1").size(), (SerializeFacebookAccount(korean).size() + 1) * 2);
    // Korean text and a character outside the basic plane survive the round trip, and the default
    // account loads as an empty record at its new index.
    EXPECT_EQ(Loaded(), (FacebookAccountMap{{0, Named(u"a@x")}, {1, korean}, {2, empty}}));
}

TEST_F(FacebookAccountStoreTest, ShrinkingSaveLeavesOlderValuesUncounted) {
    FacebookAccountMap five;
    for (int i = 0; i < 5; ++i) {
        five[i] = Named(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    }
    ASSERT_EQ(FacebookAccountStore::SaveAll(five), 0);
    five.erase(3);
    five.erase(4);
    // Saving three after five writes a count of 3 without deleting "3" and "4"; the count alone
    // keeps them out of LoadAll.
    ASSERT_EQ(FacebookAccountStore::SaveAll(five), 0);

    EXPECT_TRUE(HasValue(kKey, u"3"));
    EXPECT_TRUE(HasValue(kKey, u"4"));
    EXPECT_EQ(Loaded(), five);
}

TEST_F(FacebookAccountStoreTest, SaveOneRecordLeavesTheCountAlone) {
    ASSERT_EQ(FacebookAccountStore::SaveAll({{0, Named(u"a")}, {1, Named(u"b")}}), 0);
    ASSERT_EQ(FacebookAccountStore::Save(Named(u"renewed", true), 1), 0);
    // Index 2 equals the count of 2, so the write succeeds but is not counted and does not load.
    ASSERT_EQ(FacebookAccountStore::Save(Named(u"beyond"), 2), 0);
    EXPECT_EQ(Loaded(), (FacebookAccountMap{{0, Named(u"a")}, {1, Named(u"renewed", true)}}));

    // Negative and too large indexes are refused, and nothing is written under their name.
    EXPECT_EQ(FacebookAccountStore::Save(Named(u"x"), -1), -1);
    EXPECT_EQ(FacebookAccountStore::Save(Named(u"x"), 1000), -1);
    EXPECT_FALSE(HasValue(kKey, u"1000"));
}

TEST_F(FacebookAccountStoreTest, LoadKeepsAccountsAlreadyInTheMap) {
    ASSERT_EQ(FacebookAccountStore::SaveAll({{0, Named(u"a")}, {1, Named(u"b")}}), 0);
    FacebookAccountMap map{{1, Named(u"mine")}, {9, Named(u"other")}};
    // Entries already in the map keep their value even where the store has one ("mine" stays at
    // 1), and entries past the count are left alone.
    FacebookAccountStore::LoadAll(map);
    EXPECT_EQ(map,
              (FacebookAccountMap{{0, Named(u"a")}, {1, Named(u"mine")}, {9, Named(u"other")}}));
}

TEST_F(FacebookAccountStoreTest, CurrentIndexOutsideZeroToThirtyIsZero) {
    // SetCurrent writes 0 to 30 as given and anything outside as 0; GetCurrent clamps the same
    // way, so stored 45, 0xFFFFFFFF and 0x80000000 all read as 0.
    const std::pair<int, int> written[] = {{5, 5}, {30, 30}, {31, 0}, {-1, 0}, {0, 0}};
    for (const auto& [index, expected] : written) {
        FacebookAccountStore::SetCurrent(index);
        EXPECT_EQ(ReadDword(kKey, u"CurrentAccount", 99), static_cast<DWORD>(expected)) << index;
    }
    const std::pair<DWORD, int> stored[] = {{7, 7}, {45, 0}, {0xFFFFFFFF, 0}, {0x80000000, 0}};
    for (const auto& [value, expected] : stored) {
        WriteDword(kKey, u"CurrentAccount", value);
        EXPECT_EQ(FacebookAccountStore::GetCurrent(), expected) << value;
    }
}

TEST_F(FacebookAccountStoreTest, DamagedRecordsDoNotStopTheOthers) {
    ASSERT_EQ(FacebookAccountStore::SaveAll(
                  {{0, Named(u"a")}, {1, Named(u"b")}, {2, Named(u"c")}, {3, Named(u"d")}}),
              0);
    // Record 2 loses 5 bytes, record 3 becomes 33 bytes of filler, record 1 is deleted, and the
    // count says 6 with "4" missing and "5" empty.
    std::vector<uint8_t> oddSized = ReadBinary(kKey, u"2");
    oddSized.resize(oddSized.size() - 5);
    WriteBinary(kKey, u"2", oddSized);
    WriteBinary(kKey, u"3", std::vector<uint8_t>(33, 0x5A));
    {
        CTavRegistry registry(TavGetRegPath(kKey), HKEY_CURRENT_USER, 0);
        ASSERT_TRUE(registry.DeleteValue(nullptr, u"1"));
    }
    WriteDword(kKey, u"TotalAccountSize", 6);
    WriteBinary(kKey, u"5", {});

    const FacebookAccountMap loaded = Loaded();
    // Every index below the count is present: deleted, missing or empty records load as default
    // accounts and the intact record 0 is unharmed.
    ASSERT_EQ(loaded.size(), 6u);
    EXPECT_EQ(loaded.at(0), Named(u"a"));
    EXPECT_EQ(loaded.at(1), FacebookAccount{});
    EXPECT_EQ(loaded.at(4), FacebookAccount{});
    EXPECT_EQ(loaded.at(5), FacebookAccount{});
}

TEST_F(FacebookAccountStoreTest, AtMostOneThousandAccounts) {
    ASSERT_EQ(FacebookAccountStore::SaveAll({{0, Named(u"kept")}}), 0);
    FacebookAccountMap tooMany;
    // kMaxAccounts + 1 accounts: the save is refused and the one stored account survives.
    for (int i = 0; i <= FacebookAccountStore::kMaxAccounts; ++i) {
        tooMany[i] = Named(u"n");
    }
    EXPECT_EQ(FacebookAccountStore::SaveAll(tooMany), -1);
    EXPECT_EQ(Loaded(), (FacebookAccountMap{{0, Named(u"kept")}}));

    // A count beyond the three-digit names reads no further than index 999.
    WriteDword(kKey, u"TotalAccountSize", 0xFFFFFFFF);
    const FacebookAccountMap loaded = Loaded();
    EXPECT_EQ(loaded.size(), 1000u);
    EXPECT_EQ(loaded.at(0), Named(u"kept"));
}

} // namespace
