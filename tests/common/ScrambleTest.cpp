/*
 * Tests that ScrambleText turns UTF-16 text into a buffer of two bytes per unit, and that
 * UnscrambleText restores the text. ScrambleKey takes the ScrambleKey setting only when it has
 * exactly fourteen units and otherwise returns the built-in key. Each test gets a fresh config
 * home, so a key written by one test does not reach another.
 */
#include "Scramble.h"
#include "ScrambleKey.h"
#include "ServiceSettingsWriter.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

namespace {

class Scrambling : public ::testing::Test {
protected:
    TempConfigHome configHome_;
};

std::u16string Scrambled(const std::u16string& text) {
    std::string buffer;
    // The unit count is the length plus one, so the terminator is scrambled too and marks the end
    // on the way back.
    EXPECT_TRUE(ScrambleText(text, static_cast<int>(text.size() + 1), buffer));
    return UnscrambleText(buffer, buffer.size());
}

TEST_F(Scrambling, DefaultKeyGivesStoredBytes) {
    // Records already stored depend on these bytes: the built-in key must never change.
    EXPECT_EQ(u"Tav$nS#8.0kEy!", ScrambleKey());
    std::string buffer;
    ASSERT_TRUE(ScrambleText(u"", 1, buffer));
    // A count of 1 for empty text gives one two-byte unit, the terminator.
    EXPECT_EQ(std::string("\x53\x7a", 2), buffer);
    ASSERT_TRUE(ScrambleText(u"ab", 3, buffer));
    EXPECT_EQ(std::string("\x32\x7a\x18\x53\x53\x7a", 6), buffer);
}

TEST_F(Scrambling, RoundTrips) {
    const std::u16string texts[] = {
        u"",
        u"a",
        u"user\u0001token\u0001secret",
        u"\uD55C\uAE00 \U0001F600",
        std::u16string(40, u'\xFFFF'),
    };
    for (const std::u16string& text : texts) {
        EXPECT_EQ(text, Scrambled(text));
    }
}

TEST_F(Scrambling, KeyComesFromSettingOnlyWhenFourteenUnits) {
    WriteProgramString(u"ScrambleKey", u"short");
    EXPECT_EQ(u"Tav$nS#8.0kEy!", ScrambleKey());

    std::string withDefault;
    ASSERT_TRUE(ScrambleText(u"secret", 7, withDefault));
    WriteProgramString(u"ScrambleKey", u"ABCDEFGHIJKLMN");
    EXPECT_EQ(u"ABCDEFGHIJKLMN", ScrambleKey());
    std::string withSetting;
    ASSERT_TRUE(ScrambleText(u"secret", 7, withSetting));
    // A different key changes the bytes, and UnscrambleText uses the current key to restore the
    // text.
    EXPECT_NE(withDefault, withSetting);
    EXPECT_EQ(u"secret", UnscrambleText(withSetting, withSetting.size()));
}

TEST_F(Scrambling, DamagedBuffersDecodeWithinBounds) {
    std::string buffer;
    ASSERT_TRUE(ScrambleText(u"abcdef", 7, buffer));
    // An odd trailing byte is ignored.
    EXPECT_EQ(u"abcdef", UnscrambleText(buffer + "x", buffer.size() + 1));
    // A count larger than the buffer reads only the buffer.
    EXPECT_EQ(u"abcdef", UnscrambleText(buffer, buffer.size() + 100));
    // Without its terminator the text runs to the end of what is there.
    EXPECT_EQ(u"abcdef", UnscrambleText(buffer, buffer.size() - 2));
    EXPECT_EQ(u"", UnscrambleText("", 0));
    EXPECT_EQ(u"", UnscrambleText("x", 1));
}

TEST_F(Scrambling, UnitCountCutsOrPads) {
    std::string buffer;
    // The count cuts longer text to that many units and pads shorter text up to it, and a count of
    // 0 fails without touching the buffer.
    ASSERT_TRUE(ScrambleText(u"abcdef", 3, buffer));
    EXPECT_EQ(6u, buffer.size());
    EXPECT_EQ(u"abc", UnscrambleText(buffer, buffer.size()));
    ASSERT_TRUE(ScrambleText(u"ab", 5, buffer));
    EXPECT_EQ(10u, buffer.size());
    EXPECT_EQ(u"ab", UnscrambleText(buffer, buffer.size()));
    buffer = "kept";
    EXPECT_FALSE(ScrambleText(u"ab", 0, buffer));
    EXPECT_EQ("kept", buffer);
}

} // namespace
