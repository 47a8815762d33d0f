/*
 * Damages a saved key file on disk and checks what the stores make of it. The first test flips a
 * bit in each of the five Twitter records, scrambles one and cuts the file short, then expects
 * LoadAll to return the spared accounts at their indexes and a SaveAll of them to read back the
 * same. The others put a folder in the key file's place or remove its permissions and expect
 * loading and saving to fail, then check that values the record cannot hold are refused before
 * anything is written.
 */
#include "FacebookAccountStore.h"
#include "PrivateRegistry.h"
#include "TwitterAccountStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kKey = TAV_REGPATH_TWITTER_ACCOUNTS;

using DamagedStoreTest = PrivateRegistryTest;

// Every field is built from the name, so a record read at the wrong index or mixed with another
// shows as a mismatch; the last three fields stay empty and the flag false.
TwitterAccount Named(const std::u16string& name) {
    return {name, u"pw-" + name, u"key-" + name, u"secret-" + name, u"", u"", u"", false};
}

const TwitterAccountMap kStored = {{0, Named(u"ann")}, {1, Named(u"bob")}, {2, Named(u"cy")}};

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Offsets of the records in a key file, found by the mark that starts each.
std::vector<size_t> RecordStarts(const std::string& file) {
    std::vector<size_t> starts;
    // The search restarts at at + 1, so each mark is found once and the starts come out in file
    // order.
    const std::string mark("\x1ETVR", 4);
    for (size_t at = file.find(mark); at != std::string::npos; at = file.find(mark, at + 1)) {
        starts.push_back(at);
    }
    return starts;
}

// Every stored account that the damage spared is loaded at its index, and a save of what
// was loaded keeps them all.
TEST_F(DamagedStoreTest, IntactAccountsSurviveDamageAndALaterSave) {
    ASSERT_EQ(TwitterAccountStore::SaveAll(kStored), 0);
    ASSERT_EQ(TwitterAccountStore::SetCurrent(1), 0);
    const std::filesystem::path file = KeyFile(kKey);
    const std::string whole = ReadBytes(file);
    // Values are stored by name: "0", "1", "2", "CurrentAccount", "TotalAccountSize".
    const std::vector<size_t> starts = RecordStarts(whole);
    // Five marks means three accounts, the current index and the count; the offsets used below
    // rely on this layout.
    ASSERT_EQ(starts.size(), 5u);

    struct Damage {
        std::string what;
        std::string bytes;
        TwitterAccountMap expected;
    };
    // A record lost below an intact count is listed empty so later ones keep their place.
    const auto without = [](int index) {
        TwitterAccountMap map = kStored;
        // The lost account is a default TwitterAccount at its index, not a missing key.
        map[index] = TwitterAccount();
        return map;
    };
    std::vector<Damage> cases;
    const char* valueNames[] = {"0", "1", "2", "CurrentAccount", "TotalAccountSize"};
    for (size_t value = 0; value < starts.size(); ++value) {
        std::string flipped = whole;
        // One bit a fixed 17 bytes past a record's mark: only a flip in account records 0 to 2
        // loses that account, while a flip in the current index or the count still loads all
        // three.
        flipped[starts[value] + 17] ^= 0x01;
        cases.push_back({std::string("bit flip in ") + valueNames[value], flipped,
                         value < 3 ? without(static_cast<int>(value)) : kStored});
    }
    std::string randomized = whole;
    // Overwrites record "1" from two bytes into its mark to two bytes short of the next mark, so
    // record "2" stays whole; the bytes depend only on the offset, so every run sees the same
    // damage.
    for (size_t at = starts[1] + 2; at < starts[2] - 2; ++at) {
        randomized[at] = static_cast<char>((at * 2654435761u) >> 13);
    }
    cases.push_back({"random bytes over the second record", randomized, without(1)});
    // The count went with the tail: the records left from "0" on are the list.
    cases.push_back({"truncated in the third record",
                     whole.substr(0, starts[2] + 20),
                     {{0, Named(u"ann")}, {1, Named(u"bob")}}});

    // Each case writes its bytes over the whole file, so it starts from the intact file and not
    // from the previous case's save.
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        WriteBytes(file, damage.bytes);
        TwitterAccountMap loaded;
        ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
        const TwitterAccountMap& expected = damage.expected;
        EXPECT_EQ(loaded, expected);

        // Saving what was loaded writes the empty placeholder too, so the reload gives the same
        // map with each intact account at its index.
        ASSERT_EQ(TwitterAccountStore::SaveAll(loaded), 0);
        TwitterAccountMap reloaded;
        ASSERT_EQ(TwitterAccountStore::LoadAll(reloaded), 0);
        EXPECT_EQ(reloaded, expected);
        ASSERT_EQ(TwitterAccountStore::SaveAll(kStored), 0);
    }
}

TEST_F(DamagedStoreTest, KeyFileThatCannotBeReadFailsAndIsNeverSavedOver) {
    ASSERT_EQ(TwitterAccountStore::SaveAll(kStored), 0);
    const std::filesystem::path file = KeyFile(kKey);
    const std::string before = ReadBytes(file);

    // An unreadable file must give -1 with nothing loaded, and a save must also give -1 rather
    // than replace the file.
    const auto expectUnreadable = [&] {
        TwitterAccountMap loaded;
        EXPECT_EQ(TwitterAccountStore::LoadAll(loaded), -1);
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"new")}}), -1);
    };
    {
        SCOPED_TRACE("a folder in its place");
        // The file is moved aside and put back, so the final comparison can still read the bytes
        // saved at the start.
        const std::filesystem::path aside = file.string() + ".aside";
        std::filesystem::rename(file, aside);
        std::filesystem::create_directory(file);
        expectUnreadable();
        std::filesystem::remove(file);
        std::filesystem::rename(aside, file);
    }
    if (geteuid() != 0) { // root reads whatever the permissions say
        SCOPED_TRACE("no permission");
        ASSERT_EQ(chmod(file.c_str(), 0), 0);
        expectUnreadable();
        // Permissions go back before the final read, which has to open the file; that read shows
        // neither refused save touched it.
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    }
    EXPECT_EQ(ReadBytes(file), before);
}

// Facebook's list tells an unreadable key file from an empty store, as Twitter's does.
TEST_F(DamagedStoreTest, FacebookKeyFileThatCannotBeReadIsToldFromAnEmptyStore) {
    FacebookAccountMap loaded;
    // With no key file the store is empty and loads with 0, unlike the folder case below, which
    // gives -1.
    EXPECT_EQ(FacebookAccountStore::LoadAll(loaded), 0);
    EXPECT_TRUE(loaded.empty());
    const FacebookAccountMap stored = {{0, {u"a@x", u"pw", u"tok", u"", u"", false}}};
    ASSERT_EQ(FacebookAccountStore::SaveAll(stored), 0);
    const std::filesystem::path file = KeyFile(TAV_REGPATH_FACEBOOK_ACCOUNTS);
    const std::filesystem::path aside = file.string() + ".aside";
    std::filesystem::rename(file, aside);
    std::filesystem::create_directory(file);
    EXPECT_EQ(FacebookAccountStore::LoadAll(loaded), -1);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(FacebookAccountStore::SaveAll({{0, {u"new@x", u"pw", u"", u"", u"", false}}}), -1);
    std::filesystem::remove(file);
    std::filesystem::rename(aside, file);
    // Once the file is back, the refused save has left the stored account as it was.
    EXPECT_EQ(FacebookAccountStore::LoadAll(loaded), 0);
    EXPECT_EQ(loaded, stored);
}

TEST_F(DamagedStoreTest, FieldsTheRecordCannotHoldAreRefused) {
    ASSERT_EQ(TwitterAccountStore::SaveAll(kStored), 0);
    ASSERT_EQ(FacebookAccountStore::SaveAll({{0, {u"a@x", u"pw", u"tok", u"", u"", false}}}), 0);
    // Doubled or trailing ';', line breaks and an embedded NUL unit.
    for (const std::u16string& bad :
         {std::u16string(u"bob;;;;;;;;;;;;1"), std::u16string(u"bob;"), std::u16string(u"bob\r\nx"),
          std::u16string(u"bob\n"), std::u16string(u"b\0b", 3)}) {
        TwitterAccount twitter = Named(u"ok");
        twitter.screenName = bad;
        EXPECT_EQ(TwitterAccountStore::SaveAll({{0, twitter}}), -1);
        twitter = Named(u"ok");
        twitter.tokenSecret = bad;
        // The bad field sits in a second account after a valid one, and the whole save is refused,
        // as the load below finds only the accounts saved first.
        EXPECT_EQ(TwitterAccountStore::SaveAll({{0, Named(u"ok")}, {1, twitter}}), -1);
        const FacebookAccount facebook{u"e@x", bad, u"tok", u"", u"", false};
        EXPECT_EQ(FacebookAccountStore::SaveAll({{0, facebook}}), -1);
        EXPECT_EQ(FacebookAccountStore::Save(facebook, 0), -1);
    }
    TwitterAccountMap loaded;
    ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_EQ(loaded, kStored);
    FacebookAccountMap facebook;
    FacebookAccountStore::LoadAll(facebook);
    EXPECT_EQ(facebook.at(0).password, u"pw");

    // A single ';' inside a field reads back unchanged and stays allowed.
    const TwitterAccountMap semicolon = {{0, Named(u"a;b")}};
    ASSERT_EQ(TwitterAccountStore::SaveAll(semicolon), 0);
    loaded.clear();
    ASSERT_EQ(TwitterAccountStore::LoadAll(loaded), 0);
    EXPECT_EQ(loaded, semicolon);
}

} // namespace
