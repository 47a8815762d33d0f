/*
 * Tests TavLoadResourceString on the module named by TAV_TEST_LOOKUP_MODULE, loaded once for the
 * suite through TavLoadLibrary and freed after it. The expected texts show that a text is cut to
 * 259 units before /u escapes are decoded. They also show that escapes in either case are decoded,
 * that malformed escapes stay as written, and that the first text of a repeated id wins.
 */
#include "TavBL.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StringLookup : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string path = TAV_TEST_LOOKUP_MODULE;
        module_ = TavLoadLibrary(std::u16string(path.begin(), path.end()).c_str());
    }
    static void TearDownTestSuite() { TavFreeLibrary(module_); }

    static std::u16string Text(UINT id) { return TavLoadResourceString(module_, id); }

    static HINSTANCE module_;
};

HINSTANCE StringLookup::module_ = nullptr;

TEST_F(StringLookup, CutsAt259UnitsBeforeDecodingEscapes) {
    ASSERT_NE(module_, nullptr);
    // The escape crosses the cut, so only its head remains, undecoded.
    EXPECT_EQ(Text(1), std::u16string(255, u'x') + u"/u00");
    // 253 units plus a six-unit escape make exactly 259, so the escape is whole and decodes to A.
    EXPECT_EQ(Text(2), std::u16string(253, u'x') + u"A");
    EXPECT_EQ(Text(3), std::u16string(259, u'y'));
}

TEST_F(StringLookup, DecodesEscapesOfEitherCaseAndLeavesOthers) {
    EXPECT_EQ(Text(4), u"\u00e9 /uZZZZ /A AB \U0001F600 end/u");
    EXPECT_EQ(Text(5), u"line one\nline two\ttab \\u0041 back");
    EXPECT_EQ(Text(7), u"\rcarriage q other ends in\\");
}

TEST_F(StringLookup, FirstTextOfARepeatedIdWins) {
    EXPECT_EQ(Text(6), u"first");
}

} // namespace
