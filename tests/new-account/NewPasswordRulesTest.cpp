#include "NewAccountCredentials.h"

#include <gtest/gtest.h>

namespace {

TEST(NewPasswordRules, FirstFailingRuleGivesTheServicesMessage) {
    // Twitter has no message of its own for an empty password; Facebook has one.
    constexpr NewPasswordMessages kTwitter{0, 10008, 10027};
    constexpr NewPasswordMessages kFacebook{131, 106, 129};
    struct Case {
        std::u16string password;
        std::u16string repetition;
        UINT twitter;
        UINT facebook;
    };
    const Case cases[] = {
        {u"", u"", 10008, 131},
        {u"abcd", u"abcd", 10008, 106},
        {u"abcde", u"abcde", 0, 0},
        {u"\U0001F600\U0001F600;", u"\U0001F600\U0001F600;", 61101, 61101}, // 5 units
        {u"abcde", u"abcdf", 10027, 129},
        {u"abcd", u"other", 10008, 106},
        {u"ab;;cd", u"ab;;cd", 61101, 61101},
        {u"ab;;cd", u"ab;;ce", 10027, 129},
        {u";abcde", u";abcde", 0, 0},
        // The store refuses line breaks and zero units: refused before, with the same text.
        {u"ab\r\ncd", u"ab\r\ncd", 61101, 61101},
        {u"abcde\n", u"abcde\n", 61101, 61101},
        {std::u16string(u"abc\0de", 6), std::u16string(u"abc\0de", 6), 61101, 61101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "password of " << c.password.size() << " units");
        EXPECT_EQ(NewPasswordProblem(c.password, c.repetition, kTwitter), c.twitter);
        EXPECT_EQ(NewPasswordProblem(c.password, c.repetition, kFacebook), c.facebook);
    }
}

} // namespace
