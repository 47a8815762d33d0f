/*
 * Tests the URL encoders, the trimming helpers, AssignLeft, the tag extractor and the
 * natural-order comparisons, using case tables. Functions that edit a string in place report
 * through their return value. The tables fix what is kept on failure, such as ExtractTagValue
 * leaving the tag name in its argument when nothing matches.
 */
#include "TextEditing.h"
#include "NaturalCompare.h"
#include "UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEncoding, Utf8FormKeepsOnlyLettersDigitsAtAndDot) {
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    // The UTF-8 form passes only ASCII letters, digits, '.' and '@' through and turns a space into
    // '+'. Every other byte, even '-', '_' and '~', becomes a lowercase percent escape; for
    // example, U+00E9 becomes its two UTF-8 bytes %c3%a9.
    const Case cases[] = {
        {u"aZ09.@", u"aZ09.@"},           {u"a b", u"a+b"},
        {u"-_~*/", u"%2d%5f%7e%2a%2f"},   {u"\u00e9", u"%c3%a9"},
        {u"x:/a b-c", u"x%3a%2fa+b%2dc"}, {u"\U0001F600", u"%f0%9f%98%80"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.in;
        EXPECT_EQ(0, UrlEncodeUtf8(text));
        EXPECT_EQ(c.out, text);
    }
}

TEST(UrlEncoding, Utf8FormFailsOnEmptyAndBrokenText) {
    std::u16string empty;
    // Unlike the wide form, this form refuses empty input with -1. On a lone surrogate it also
    // returns -1 and leaves the string as it was.
    EXPECT_EQ(-1, UrlEncodeUtf8(empty));
    EXPECT_EQ(u"", empty);
    std::u16string broken = u"a\xD800";
    EXPECT_EQ(-1, UrlEncodeUtf8(broken));
    EXPECT_EQ(u"a\xD800", broken);
}

TEST(UrlEncoding, WideFormEncodesUnits) {
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    const Case cases[] = {
        {u"", u""},
        {u"http://x.y/a b?c=d", u"http%3a%2f%2fx.y%2fa+b%3fc%3dd"},
        {u"\u00e9", u"%e9"},         // a unit below 0x100 is its own byte
        {u"\uAC00", u"%ea%b0%80"},   // larger units as UTF-8
        {u"\xD800x", u"%ef%bf%bdx"}, // unpaired surrogate as U+FFFD
    };
    for (const Case& c : cases) {
        std::u16string text = c.in;
        EXPECT_EQ(0, UrlEncodeWide(text));
        EXPECT_EQ(c.out, text);
    }
}

TEST(Trimming, BlanksAndWhitespace) {
    struct Case {
        std::u16string in;
        std::u16string blanks;
        int blanksResult;
        std::u16string white;
    };
    // TrimBlanks strips only spaces and returns -1 when nothing is left. TrimWhitespace returns 0
    // even for an empty result and strips tab, CR, LF and vertical tab, but not form feed, as the
    // last case shows.
    const Case cases[] = {
        {u"   ", u"", -1, u""},
        {u"", u"", -1, u""},
        {u" a b ", u"a b", 0, u"a b"},
        {u"\ta ", u"\ta", 0, u"a"},
        {u"\r\n x \t", u"\r\n x \t", 0, u"x"},
        {u"\v\f", u"\v\f", 0, u"\f"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.in;
        EXPECT_EQ(c.blanksResult, TrimBlanks(text));
        EXPECT_EQ(c.blanks, text);
        text = c.in;
        EXPECT_EQ(0, TrimWhitespace(text));
        EXPECT_EQ(c.white, text);
    }
}

TEST(AssignLeftTest, TakesAtMostCountUnits) {
    std::u16string out = u"old";
    AssignLeft(out, u"abcdef", 3);
    EXPECT_EQ(u"abc", out);
    AssignLeft(out, u"ab", 5);
    EXPECT_EQ(u"ab", out);
    // A negative count gives an empty string, not the whole source.
    AssignLeft(out, u"ab", -1);
    EXPECT_EQ(u"", out);
}

TEST(ExtractTagValueTest, Cases) {
    struct Case {
        const char* name;
        std::u16string reply;
        int result;
        std::u16string value;
    };
    // On success the argument holds the raw text between the first <uid> and the next </uid>; on
    // -1 it keeps the name. The tag must match exactly, so <uidx> and the empty-element <uid/> do
    // not count.
    const Case cases[] = {
        {"found", u"<r><uid>42</uid></r>", 0, u"42"},
        {"empty-element tag", u"<r><uid/></r>", -1, u"uid"},
        {"nothing between tags", u"<uid></uid>", 0, u""},
        {"raw, untrimmed, entities kept", u"<uid> a&amp;b </uid>", 0, u" a&amp;b "},
        {"first element wins", u"<uid>1</uid><uid>2</uid>", 0, u"1"},
        {"closing tag before opening", u"</uid><uid>5", -1, u"uid"},
        {"no element", u"<other>1</other>", -1, u"uid"},
        {"prefix name is another element", u"<uidx>1</uidx>", -1, u"uid"},
    };
    for (const Case& c : cases) {
        std::u16string name = u"uid";
        EXPECT_EQ(c.result, ExtractTagValue(name, c.reply)) << c.name;
        EXPECT_EQ(c.value, name) << c.name;
    }
}

TEST(ExtractTagValueTest, BytesAreDecodedFromTheLocaleCharset) {
    std::u16string name = u"url";
    // The A form decodes the byte reply with the locale charset, UTF-8 in these tests, before
    // searching. An empty reply fails and keeps the name.
    EXPECT_EQ(0, ExtractTagValueA(name, "<url>caf\xc3\xa9</url>"));
    EXPECT_EQ(u"caf\u00e9", name);
    name = u"url";
    EXPECT_EQ(-1, ExtractTagValueA(name, ""));
    EXPECT_EQ(u"url", name);
}

TEST(NaturalOrder, Cases) {
    struct Case {
        std::u16string a;
        std::u16string b;
        int result;
    };
    // A longer digit run ranks higher even with leading zeros, so "007" sorts after "10". Letters
    // compare by code unit, so uppercase "B" sorts before "a".
    const Case cases[] = {
        {u"file9", u"file10", -1}, {u"file10", u"file9", 1}, {u"a10b", u"a10c", -1},
        {u"007", u"10", 1},        {u"same", u"same", 0},    {u"", u"", 0},
        {u"", u"a", -1},           {u"abc", u"ab", 1},       {u"a1", u"a", 1},
        {u"a10b9", u"a10b10", 1}, // only the first digit run is weighed
        {u"B", u"a", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, CompareNatural(c.a, c.b))
            << std::string(c.a.begin(), c.a.end()) << " vs " << std::string(c.b.begin(), c.b.end());
    }
}

TEST(NaturalOrder, NoCaseLowersAsciiOnly) {
    // Only A-Z fold to lowercase, so a capital e-acute still sorts before its lowercase form.
    EXPECT_EQ(0, CompareNaturalNoCase(u"Name2", u"nAME2"));
    EXPECT_EQ(-1, CompareNaturalNoCase(u"a", u"B"));
    EXPECT_EQ(-1, CompareNaturalNoCase(u"\u00c9", u"\u00e9"));
}

} // namespace
