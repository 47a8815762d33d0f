/*
 * Table-driven checks of GraphFieldsPath, which builds the /me query path from a token and a map
 * of field names. Names are joined by commas in ascending order, and only characters that would
 * change the query's meaning are percent-encoded, with text outside ASCII encoded as its UTF-8
 * bytes. A separate test shows that an unpaired surrogate makes it return false and leave the
 * output string as it was.
 */
#include "GraphRequest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct FieldsPathCase {
    const char* name;
    std::u16string token;
    std::map<std::u16string, std::u16string> fields;
    std::string expected;
};

const std::map<std::u16string, std::u16string> kIdAndEmail{{u"id", u""}, {u"email", u"x"}};

const FieldsPathCase kCases[] = {
    {"NamesInAscendingOrder", u"T", kIdAndEmail, "/me?fields=email,id&access_token=T"},
    {"TokenMarksGoAsTheyAre",
     u"EAAG|ab-c_d~e.f!*'()=/?:@$,;",
     {{u"id", u""}},
     "/me?fields=id&access_token=EAAG|ab-c_d~e.f!*'()=/?:@$,;"},
    {"FieldNameMarksGoAsTheyAre",
     u"T",
     {{u"first_name", u""}, {u"a-b|c~d", u""}},
     "/me?fields=a-b|c~d,first_name&access_token=T"},
    {"SeparatorsAndEscapesAreEncoded",
     u"a&b#c%d+e",
     {{u"id", u""}},
     "/me?fields=id&access_token=a%26b%23c%25d%2Be"},
    {"BlanksAndControlCharactersAreEncoded",
     u"a b\tc\rd\ne\x7F\x01",
     {{u"id", u""}},
     "/me?fields=id&access_token=a%20b%09c%0Dd%0Ae%7F%01"},
    {"OutsideAsciiAsUtf8Bytes",
     u"\u00e9\uc548\U0001F600",
     {{u"\u00e9", u""}},
     "/me?fields=%C3%A9&access_token=%C3%A9%EC%95%88%F0%9F%98%80"},
    {"EmptyTokenAndNoFields", u"", {}, "/me?fields=&access_token="},
};

// Gives gtest the case's name, so a failing case is reported by name rather than as a dump of its
// fields.
void PrintTo(const FieldsPathCase& test, std::ostream* out) {
    *out << test.name;
}

class GraphFieldsPathTest : public testing::TestWithParam<FieldsPathCase> {};

TEST_P(GraphFieldsPathTest, EncodesOnlyWhatWouldChangeTheQuery) {
    const FieldsPathCase& test = GetParam();
    // path starts non-empty so the check shows GraphFieldsPath replaces it rather than appending
    // to it.
    std::string path = "before";
    ASSERT_TRUE(GraphFieldsPath(test.token, test.fields, path));
    EXPECT_EQ(path, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Queries, GraphFieldsPathTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphFieldsPathRefusal, UnpairedSurrogateInTokenOrNameLeavesThePath) {
    const std::u16string lone(1, u'\xDC00');
    std::string path = "before";
    EXPECT_FALSE(GraphFieldsPath(u"T" + lone, {{u"id", u""}}, path));
    EXPECT_FALSE(GraphFieldsPath(u"T", {{lone, u""}}, path));
    EXPECT_EQ(path, "before");
}

} // namespace
