/*
 * Tests CTavRecentList, a bounded list of strings kept most recent first, under a temporary home.
 * A list is built with a registry key, a value-name pattern and a maximum count; Add changes only
 * memory, Save writes the entries as numbered values under the key, and Load replaces the entries
 * with what the key holds.
 */
#include "FileDialogFixture.h"

#include <vector>

namespace {

constexpr char16_t kKey[] = u"Software\\TAV\\Test\\Recent";

// Copies the entries by index so whole lists compare with EXPECT_EQ and print on failure.
std::vector<std::u16string> Entries(const CTavRecentList& list) {
    std::vector<std::u16string> entries;
    for (int i = 0; i < list.GetCount(); ++i) {
        entries.push_back(list.GetAt(i));
    }
    return entries;
}

using RecentListTest = TempHomeTest;

TEST_F(RecentListTest, AddKeepsMostRecentFirstWithoutDuplicatesUpToTheMaximum) {
    struct Case {
        const char* name;
        std::vector<std::u16string> added;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {"order", {u"/a", u"/b", u"/c"}, {u"/c", u"/b", u"/a"}},
        {"duplicate moves to the front", {u"/a", u"/b", u"/a"}, {u"/a", u"/b"}},
        {"oldest drops off", {u"/a", u"/b", u"/c", u"/d"}, {u"/d", u"/c", u"/b"}},
        {"empty ignored", {u"/a", u""}, {u"/a"}},
        {"case matters on this file system", {u"/a", u"/A"}, {u"/A", u"/a"}},
    };
    for (const Case& c : cases) {
        // A fresh list of at most 3 for each case, never loaded or saved, so the key the cases
        // share plays no part. For "oldest drops off", /a, /b and /c fill it, then /d goes first
        // and /a falls off: /d, /c, /b.
        CTavRecentList list(kKey, u"path%d", 3);
        for (const std::u16string& entry : c.added) {
            list.Add(entry.c_str());
        }
        EXPECT_EQ(Entries(list), c.expected) << c.name;
    }
}

TEST_F(RecentListTest, SaveAndLoadRoundTripAndDropStaleValues) {
    {
        CTavRecentList list(kKey, u"file%d", 5);
        for (const char16_t* entry : {u"/one", u"/two", u"/three"}) {
            list.Add(entry);
        }
        // The saving list is destroyed with its scope, so the list that loads next sees only what
        // reached the registry.
        ASSERT_TRUE(list.Save());
    }
    CTavRecentList loaded(kKey, u"file%d", 5);
    loaded.Load();
    EXPECT_EQ(Entries(loaded), (std::vector<std::u16string>{u"/three", u"/two", u"/one"}));

    CTavRegistry registry(kKey, HKEY_CURRENT_USER, 0);
    std::u16string value;
    // Values are numbered from 1, the newest first: the pattern file%d gives file1 for /three.
    ASSERT_TRUE(registry.GetStringValue(nullptr, u"file1", value));
    EXPECT_EQ(value, u"/three");

    // A shorter list saved over a longer one leaves no old entries behind.
    CTavRecentList shorter(kKey, u"file%d", 1);
    shorter.Add(u"/only");
    ASSERT_TRUE(shorter.Save());
    // The one-entry save must also remove file2 and file3, or a later Load would bring them back.
    EXPECT_FALSE(registry.GetStringValue(nullptr, u"file2", value));
    loaded.Load();
    EXPECT_EQ(Entries(loaded), (std::vector<std::u16string>{u"/only"}));
}

TEST_F(RecentListTest, LoadOfAMissingKeyGivesAnEmptyList) {
    // Load on a key that does not exist still empties the list, dropping the entry added before
    // it.
    CTavRecentList list(u"Software\\TAV\\Test\\Nothing", u"path%d", 4);
    list.Add(u"/kept until load");
    list.Load();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
