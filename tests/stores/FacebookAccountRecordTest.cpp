#include "FacebookAccountRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(FacebookAccountRecordTest, SerializesEveryFieldFollowedBySeparator) {
    EXPECT_EQ(SerializeFacebookAccount({u"E", u"P", u"T", u"", u"", true}), u"E;;P;;T;;;;;;1;;");
    EXPECT_EQ(SerializeFacebookAccount({u"E", u"P", u"T", u"U", u"W", false}),
              u"E;;P;;T;;U;;W;;;;");
    EXPECT_EQ(SerializeFacebookAccount({}), u";;;;;;;;;;;;");
}

TEST(FacebookAccountRecordTest, ParsesTextForms) {
    struct Case {
        std::u16string text;
        FacebookAccount expected;
    };
    const Case cases[] = {
        {u"E;;P;;T;;;;;;1;;", {u"E", u"P", u"T", u"", u"", true}},
        {u"\uD55C@x;;p\u00E4;;T;;U;;W;;;;", {u"\uD55C@x", u"p\u00E4", u"T", u"U", u"W", false}},
        // Fewer separators: the text after the last one is a field, the rest stay empty.
        {u"E;;P", {u"E", u"P", u"", u"", u"", false}},
        {u"E;;P;;", {u"E", u"P", u"", u"", u"", false}},
        {u"", {}},
        // Only "1" sets the flag.
        {u"E;;P;;T;;;;;;2;;", {u"E", u"P", u"T", u"", u"", false}},
        {u"E;;P;;T;;;;;;11;;", {u"E", u"P", u"T", u"", u"", false}},
        {u"E;;P;;T;;;;;;1", {u"E", u"P", u"T", u"", u"", true}},
        // No escaping: a password holding ";;" shifts the rest of the record.
        {SerializeFacebookAccount({u"E", u"a;;b", u"T", u"", u"", true}),
         {u"E", u"a", u"b", u"T", u"", false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFacebookAccount(c.text), c.expected);
    }
}

} // namespace
