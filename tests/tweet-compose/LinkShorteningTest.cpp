#include "LinkShortening.h"

#include <gtest/gtest.h>

namespace {

// Answers "http://sh.rt/N" for the N-th call and remembers what it was asked; fails for
// the address in `refuse`.
struct FakeShortener {
    std::vector<std::u16string> asked;
    std::u16string refuse;

    // The lambda captures this, so the FakeShortener must outlive every use of the returned
    // UrlShortener; each test keeps fake alive across the call.
    UrlShortener Bind() {
        return [this](const std::u16string& longUrl, std::u16string& shortUrl) {
            asked.push_back(longUrl);
            if (longUrl == refuse) {
                return -1;
            }
            shortUrl = u"http://sh.rt/" + std::u16string(1, char16_t(u'0' + asked.size()));
            return 0;
        };
    }
};

TEST(SplitLinkTokens, SeparatorsAreTokensAndTheLastRunIsKeptEvenWhenEmpty) {
    using Tokens = std::vector<std::u16string>;
    // Each space, CR and LF is a token of its own, while a tab stays inside a word, as "b\tc"
    // shows. The text after the last separator is always a token, so "" gives one empty token and
    // "a " ends with one.
    EXPECT_EQ(Tokens{u""}, SplitLinkTokens(u""));
    EXPECT_EQ((Tokens{u"a", u" ", u""}), SplitLinkTokens(u"a "));
    EXPECT_EQ((Tokens{u" ", u" ", u"b\tc"}), SplitLinkTokens(u"  b\tc"));
    EXPECT_EQ((Tokens{u"a", u"\r", u"\n", u"b"}), SplitLinkTokens(u"a\r\nb"));
}

TEST(ShortenLinksInText, PrefixesAndShortensByLengthAndScheme) {
    struct Case {
        std::u16string in;
        std::u16string out;
        size_t calls;
    };
    const Case cases[] = {
        // exactly 20 units stays; 21 with ftp:// is shortened
        {u"http://example.com/a", u"http://example.com/a", 0},
        {u"ftp://example.com/abc", u"http://sh.rt/1", 1},
        {u"HTTPS://EXAMPLE.COM/AB", u"http://sh.rt/1", 1},
        // long but not a link
        {u"mailto:someone@example.com", u"mailto:someone@example.com", 0},
        // www. in any case gets the scheme, and is shortened only when then over 20
        {u"WWW.abcde.fg", u"http://WWW.abcde.fg", 0},
        {u"www.abcdef.gh", u"http://www.abcdef.gh", 0},
        {u"www.abcdefg.hi", u"http://sh.rt/1", 1},
        {u"see http://example.com/abc\r\nand www.x.y", u"see http://sh.rt/1\r\nand http://www.x.y",
         1},
        {u"", u"", 0},
    };
    for (const Case& c : cases) {
        FakeShortener fake;
        std::u16string text = c.in;
        // true examines every token; a fresh fake per case makes the short code restart at 1.
        EXPECT_EQ(0, ShortenLinksInText(text, true, fake.Bind()));
        EXPECT_EQ(c.out, text);
        EXPECT_EQ(c.calls, fake.asked.size());
    }
}

TEST(ShortenLinksInText, FirstTokenOnlyLooksNoFurther) {
    FakeShortener fake;
    std::u16string text = u"look http://example.com/long-path";
    // false examines only the first token, "look", which is no link, so the shortener is never
    // asked.
    EXPECT_EQ(0, ShortenLinksInText(text, false, fake.Bind()));
    EXPECT_EQ(u"look http://example.com/long-path", text);
    EXPECT_TRUE(fake.asked.empty());
}

TEST(ShortenLinksInText, FailureLeavesTheWholeTextAndStops) {
    FakeShortener fake;
    fake.refuse = u"http://example.com/second";
    std::u16string text = u"www.first-link.com http://example.com/second http://example.com/third";
    EXPECT_EQ(-1, ShortenLinksInText(text, true, fake.Bind()));
    EXPECT_EQ(u"www.first-link.com http://example.com/second http://example.com/third", text);
    EXPECT_EQ(2u, fake.asked.size());
}

TEST(ShortenLinkBeforeCaret, ExaminesTheFirstWordOfTheCaretLine) {
    struct Case {
        std::u16string text;
        int caret;
        std::u16string out;
        int outCaret;
    };
    const std::u16string link = u"http://example.com/long-path";
    const Case cases[] = {
        {link + u" ", 29, u"http://sh.rt/1 ", 15},
        {u"first\r\n" + link + u" tail", 36, u"first\r\nhttp://sh.rt/1 tail", 22},
        // an ordinary word before the link: nothing changes
        {u"look " + link + u" ", 34, u"look " + link + u" ", 34},
        // the link on an earlier line is not the caret's line
        {link + u"\r\nword ", 35, link + u"\r\nword ", 35},
        // only the part before the caret is the segment
        {u"www.a.b", 3, u"www.a.b", 3},
        {u"www.a.b more", 8, u"http://www.a.b more", 15},
    };
    for (const Case& c : cases) {
        FakeShortener fake;
        std::u16string text = c.text;
        int caret = c.caret;
        // Returns true even when nothing changed; only a failed shortening returns false, as the
        // next test shows.
        EXPECT_TRUE(ShortenLinkBeforeCaret(text, caret, fake.Bind()));
        EXPECT_EQ(c.out, text);
        EXPECT_EQ(c.outCaret, caret);
    }
}

TEST(ShortenLinkBeforeCaret, FailureIsNotDoneAndChangesNothing) {
    FakeShortener fake;
    fake.refuse = u"http://example.com/long-path";
    std::u16string text = u"x\r\nhttp://example.com/long-path ";
    // 32 is the end of the text: 3 units for "x\r\n", 28 for the link and 1 for the space.
    int caret = 32;
    EXPECT_FALSE(ShortenLinkBeforeCaret(text, caret, fake.Bind()));
    EXPECT_EQ(u"x\r\nhttp://example.com/long-path ", text);
    EXPECT_EQ(32, caret);
}

} // namespace
