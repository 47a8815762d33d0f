/*
 * Covers small text rules: finding the first surrogate half without a partner, filling %s and %d
 * placeholders from typed arguments, and turning CRLF pairs into spaces. It also covers an
 * ASCII-only case-insensitive prefix test and appending text to an edit on a fresh line.
 * RecordingEdit stands in for an edit control; it holds the text and checks that appends never ask
 * to keep the caret.
 */
#include "TextRules.h"
#include "TextFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRulesTest, FirstUnpairedSurrogateIsTheUnitNoEncodingCanSend) {
    constexpr size_t kNone = std::u16string_view::npos;
    // A pair is a high half directly followed by a low half, and the position is the first half
    // that breaks this rule. In x, high, high, low, the first high half at index 1 is reported.
    // npos means every half is paired.
    const struct {
        const char* name;
        std::u16string text;
        size_t position;
    } cases[] = {
        {"plain", u"hello", kNone},
        {"empty", u"", kNone},
        {"a pair (emoji)", u"a\U0001F600b", kNone},
        {"two pairs in a row", u"\U0001F600\U0001F601", kNone},
        {"high half at the end", u"ab\xD83D", 2},
        {"high half before text",
         u"a\xD83D"
         u"bc",
         1},
        {"low half alone",
         u"\xDE00"
         u"ab",
         0},
        {"two high halves, then a low one", u"x\xD83D\xD83D\xDE00", 1},
        {"after a good pair", u"\U0001F600\xDE00", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstUnpairedSurrogate(c.text), c.position) << c.name;
    }
}

TEST(FormatTextTest, PlaceholdersInOrder) {
    using namespace std::string_view_literals;
    struct Case {
        std::u16string_view format;
        std::vector<FormatArgument> arguments;
        std::u16string expected;
    };
    // Arguments are used left to right, one per %s or %d, and each must match its placeholder's
    // type. %% is the only escape.
    const Case cases[] = {
        {u"At most %d of %d units.", {int64_t{140}, int64_t{140}}, u"At most 140 of 140 units."},
        {u"At most %d accounts.", {int64_t{30}}, u"At most 30 accounts."},
        {u"\"%s\" cannot be opened.",
         {u"/home/ann/\uD55C\uAE00"sv},
         u"\"/home/ann/\uD55C\uAE00\" cannot be opened."},
        {u"%s: %d", {u"x"sv, int64_t{-5}}, u"x: -5"},
        {u"100%% sure, %d", {int64_t{7}}, u"100% sure, 7"},
        // An argument's own % signs are text, not placeholders.
        {u"%s and %d", {u"50%d"sv, int64_t{1}}, u"50%d and 1"},
        // Missing or mismatched arguments leave the placeholder.
        {u"%d and %d", {int64_t{1}}, u"1 and %d"},
        {u"%s", {int64_t{1}}, u"%s"},
        // Anything else after % is plain text, a trailing % too.
        {u"%x %u 5%", {int64_t{1}}, u"%x %u 5%"},
        {u"", {}, u""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FormatText(test.format, test.arguments), test.expected);
    }
}

TEST(TextRulesTest, JoinLinesJoinsOnlyCrLfPairs) {
    // Each CRLF becomes one space, so an empty line between two pairs leaves two spaces. A lone CR
    // or LF, or LF followed by CR, stays as it is.
    EXPECT_EQ(JoinLines(u"a\r\nb\r\n\r\nc"), u"a b  c");
    EXPECT_EQ(JoinLines(u"a\rb\nc\n\rd"), u"a\rb\nc\n\rd");
    EXPECT_EQ(JoinLines(u"end\r"), u"end\r");
}

TEST(TextRulesTest, StartsWithNoCase) {
    struct Case {
        size_t count;
        std::u16string_view text;
        std::u16string_view prefix;
        bool expected;
    };
    // Count is how many units are compared. With zero nothing is compared, so the result is true
    // even for an empty text. '[' and '{' differ only in the case bit, yet are not folded.
    const Case cases[] = {
        {7, u"HTTP://x.y", u"http://", true},
        {4, u"WWW.a", u"www.", true},
        {6, u"ftp:/", u"ftp://", false}, // shorter than the prefix
        {7, u"http://", u"http://", true},
        {5, u"http:x", u"https", false},
        // Only a-z fold: accented and other letters compare as they are.
        {1, u"\u00E9", u"\u00C9", false},
        {2, u"[a", u"{A", false},
        {0, u"", u"abc", true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(StartsWithNoCase(test.count, test.text, test.prefix), test.expected)
            << std::string(test.text.begin(), test.text.end());
    }
}

// Records what reaches the edit, as the framework's edit would show it.
struct RecordingEdit {
    std::u16string text;

    std::u16string GetWindowTextW() const { return text; }
    // Mirrors the edit's append call, and fails the test if the caller asks to keep the caret.
    void SetWindowTextConcat(const char16_t* more, int keepCaret) {
        EXPECT_EQ(keepCaret, 0);
        text += more;
    }
};

TEST(TextRulesTest, AppendOnNewLineStartsALineOnlyWhenNeeded) {
    struct Case {
        std::u16string before;
        std::u16string after;
    };
    // A line break is added only when the edit already has text ending in neither CR nor LF. A
    // trailing space still counts as text.
    const Case cases[] = {
        {u"", u"http://x.y"},
        {u"text", u"text\r\nhttp://x.y"},
        {u"text\r\n", u"text\r\nhttp://x.y"},
        {u"text\n", u"text\nhttp://x.y"},
        {u"text\r", u"text\rhttp://x.y"},
        {u"text ", u"text \r\nhttp://x.y"},
    };
    for (const Case& test : cases) {
        RecordingEdit edit{test.before};
        AppendOnNewLine(edit, u"http://x.y");
        EXPECT_EQ(edit.text, test.after);
    }
}

} // namespace
