/*
 * Exercises conversions between UTF-16 strings and bytes in UTF-8, the locale charset and numbered
 * code pages. The tests fix each function's return convention (0 or -1 for some, true or false for
 * others). They also show that failure leaves the output untouched and that input stops at the
 * first NUL. Undecodable bytes become U+FFFD, while unencodable UTF-16 fails. ScopedLocaleEnv
 * switches LC_ALL for the test that needs an ASCII-only locale.
 */
#include "TextConversion.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs a block with another locale in the environment, then restores the old one.
class ScopedLocaleEnv {
public:
    // Saves the current LC_ALL, if there is one, before overwriting it. old_ stays empty when the
    // variable was unset.
    explicit ScopedLocaleEnv(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) {
            old_ = old;
        }
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocaleEnv() { setenv("LC_ALL", old_.c_str(), 1); }

private:
    std::string old_;
};

// Empty input is not handled alike. The encoders succeed without writing, CodePageToWide and
// AnsiToWide report -1, and Utf8ToWide succeeds. In every case the output keeps its old value.
TEST(TextConversion, EmptyInputFollowsEachOperationsRule) {
    std::string bytes = "kept";
    EXPECT_EQ(0, WideToCodePage(u"", CP_UTF8, bytes));
    EXPECT_EQ("kept", bytes);
    EXPECT_TRUE(WideToMultiByte(CP_ACP, u"", bytes));
    EXPECT_EQ("kept", bytes);

    std::u16string text = u"kept";
    EXPECT_EQ(-1, CodePageToWide("", CP_UTF8, text));
    EXPECT_EQ(-1, AnsiToWide("", text));
    EXPECT_EQ(u"kept", text);
    EXPECT_TRUE(Utf8ToWide("", text));
    EXPECT_EQ(u"kept", text);
}

TEST(TextConversion, RoundTripsThroughUtf8AndLocaleCharset) {
    // The text holds characters needing two, three and four UTF-8 bytes, the last one written as a
    // surrogate pair.
    const std::u16string text = u"caf\u00e9 \uD55C\uAE00 \U0001F600";
    std::string utf8;
    ASSERT_EQ(0, WideToUtf8(text, utf8));
    EXPECT_EQ("caf\xc3\xa9 \xed\x95\x9c\xea\xb8\x80 \xf0\x9f\x98\x80", utf8);
    std::u16string back;
    ASSERT_TRUE(Utf8ToWide(utf8, back));
    EXPECT_EQ(text, back);

    std::string ansi;
    ASSERT_EQ(0, WideToAnsi(text, ansi)); // tests run in a UTF-8 locale
    EXPECT_EQ(utf8, ansi);
    ASSERT_EQ(0, AnsiToWide(ansi, back));
    EXPECT_EQ(text, back);
}

TEST(TextConversion, NamedCodePagesUseTheirCharset) {
    std::string bytes;
    ASSERT_EQ(0, WideToCodePage(u"\u00e9\u20ac", 1252, bytes));
    EXPECT_EQ("\xe9\x80", bytes);
    std::u16string text;
    ASSERT_EQ(0, CodePageToWide("\xb0\xa1", 949, text));
    EXPECT_EQ(u"\uAC00", text);
    EXPECT_EQ(-1, WideToCodePage(u"x", 123456, bytes)); // no such charset
}

TEST(TextConversion, InputEndsAtFirstNul) {
    std::string bytes;
    // The string is built with an explicit length of 5, so the embedded NUL and the units after it
    // really reach the function.
    ASSERT_EQ(0, WideToUtf8(std::u16string(u"ab\0cd", 5), bytes));
    EXPECT_EQ("ab", bytes);
    std::u16string text;
    ASSERT_EQ(0, AnsiToWide(std::string("ab\0cd", 5), text));
    EXPECT_EQ(u"ab", text);
}

TEST(TextConversion, UnencodableTextFailsAndLeavesOutput) {
    struct Case {
        const char* name;
        std::u16string text;
        unsigned codePage;
    };
    // Each case is tried with both encoders. The int form returns -1 and keeps the output, and the
    // bool form returns false.
    const Case cases[] = {
        {"lone high surrogate", u"a\xD800z", CP_UTF8},
        {"lone low surrogate", u"\xDC00", CP_UTF8},
        {"reversed pair", u"\xDC00\xD800", CP_UTF8},
        {"not in code page", u"\uAC00", 1252},
    };
    for (const Case& c : cases) {
        std::string bytes = "kept";
        EXPECT_EQ(-1, WideToCodePage(c.text, c.codePage, bytes)) << c.name;
        EXPECT_EQ("kept", bytes) << c.name;
        EXPECT_FALSE(WideToMultiByte(c.codePage, c.text, bytes)) << c.name;
    }
}

TEST(TextConversion, UndecodableBytesBecomeReplacementUnits) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // Decoding bad UTF-8 never fails. Each rejected byte becomes one U+FFFD, so the overlong pair
    // gives two replacement units and the encoded surrogate gives three.
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence at end", "ab\xe2\x82", u"ab\uFFFD\uFFFD"},
        {"overlong slash", "\xc0\xafx", u"\uFFFD\uFFFDx"},
        {"encoded surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xff", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u16string text;
        EXPECT_TRUE(Utf8ToWide(c.bytes, text)) << c.name;
        EXPECT_EQ(c.expected, text) << c.name;
    }
}

TEST(TextConversion, AsciiLocaleRefusesNonAscii) {
    ScopedLocaleEnv c("C");
    std::string bytes = "kept";
    EXPECT_EQ(-1, WideToAnsi(u"caf\u00e9", bytes));
    EXPECT_EQ("kept", bytes);
    ASSERT_EQ(0, WideToAnsi(u"plain", bytes));
    EXPECT_EQ("plain", bytes);
    std::u16string text;
    // Under the C locale decoding still succeeds. Each byte above 0x7F becomes U+FFFD, so the two
    // bytes of the e-acute give two units.
    ASSERT_EQ(0, AnsiToWide("caf\xc3\xa9", text));
    EXPECT_EQ(u"caf\uFFFD\uFFFD", text);
}

TEST(TextConversion, WidenAndNarrowMapUnitsToBytes) {
    // WidenBytes maps each byte to the unit of the same unsigned value. NarrowUnits keeps only the
    // low byte, so U+1234 becomes 0x34.
    const std::string bytes("\x00\x7f\x80\xff", 4);
    const std::u16string units = WidenBytes(bytes);
    EXPECT_EQ(std::u16string(u"\x00\x7f\x80\xff", 4), units);
    EXPECT_EQ(bytes, NarrowUnits(units));
    EXPECT_EQ("\x34", NarrowUnits(u"\u1234"));
}

} // namespace
