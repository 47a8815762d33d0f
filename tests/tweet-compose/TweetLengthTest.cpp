/*
 * Checks three text helpers for composed posts on UTF-16 input: cutting a message to 140 units and
 * then trimming it, trimming only trailing white space in place, and counting units the way the
 * counter shows them. Each table-driven test runs its cases under SCOPED_TRACE, so a failure names
 * its case.
 */
#include "TweetLength.h"
#include "TextEditing.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchMessageForEdit, CutsTo140UnitsBeforeTrimming) {
    struct Case {
        const char* name;
        std::u16string in;
        std::u16string out;
    };
    // 130 letters plus 20 spaces make 150 units; the cut to 140 keeps 130 letters and 10 spaces,
    // and trimming then drops those 10 spaces, leaving the 130 letters.
    const std::u16string word130(130, u'a');
    // An emoji takes two units: 139 letters plus one reach 141, so the pair would straddle the cut
    // and is dropped whole; 138 letters plus the emoji end exactly at 140, so the emoji is kept.
    const Case cases[] = {
        {"150 units with trailing spaces lose the cut part, then the spaces",
         word130 + std::u16string(20, u' '), word130},
        {"leading and trailing white space", u" \t\r\nhello\v \r\n", u"hello"},
        {"140 units stay whole", std::u16string(140, u'x'), std::u16string(140, u'x')},
        {"an emoji across the cut is left out whole", std::u16string(139, u'x') + u"\U0001F600",
         std::u16string(139, u'x')},
        {"an emoji ending at the cut stays", std::u16string(138, u'x') + u"\U0001F600y",
         std::u16string(138, u'x') + u"\U0001F600"},
        {"white space only", u" \r\n ", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.out, LaunchMessageForEdit(c.in));
    }
}

TEST(TrimTrailingWhitespace, KeepsLeadingWhitespace) {
    std::u16string text = u" \ta b \t\v\r\n";
    TrimTrailingWhitespace(text);
    EXPECT_EQ(u" \ta b", text);
    text = u" \r\n ";
    TrimTrailingWhitespace(text);
    EXPECT_EQ(u"", text);
}

TEST(CounterUnits, JoinsLineBreaksAndIgnoresTrailingWhiteSpace) {
    struct Case {
        const char* name;
        std::u16string text;
        int units;
    };
    const Case cases[] = {
        {"empty", u"", 0},
        {"line breaks only", u"\r\n\r\n\r\n", 0},
        {"a line break inside counts one", u"a\r\nb", 3},
        {"leading white space counts", u"  a", 3},
        {"trailing spaces do not", std::u16string(140, u'x') + u"   ", 140},
        {"emoji 2, Korean syllable 1", u"\U0001F600\uAC00", 3},
        {"counts over the limit as they are", std::u16string(152, u'x'), 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.units, CounterUnits(c.text));
    }
}

} // namespace
