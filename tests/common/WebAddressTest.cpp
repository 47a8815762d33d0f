/*
 * Checks that tavbl::IsPlainWebAddress accepts only http or https addresses, in any letter case,
 * with non-ASCII host and path allowed and something after the scheme. A leading space, another
 * scheme, or any whitespace, control or bidirectional formatting character anywhere refuses the
 * address. An embedded NUL does too.
 */
#include <WebAddress.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WebAddressTest, OnlyPlainHttpAndHttpsAddresses) {
    struct Case {
        std::u16string address;
        bool plain;
    };
    // The last case is built with an explicit length of 21, so the NUL and the x after it stay in
    // the string.
    const Case cases[] = {
        {u"http://bit.ly/abc", true},
        {u"HTTPS://example.com/a?b=c&d=%20#f", true},
        {u"https://例え.jp/パス", true},
        {u"", false},
        {u"http://", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"ftp://example.com/", false},
        {u" http://example.com/", false},
        {u"http://example.com/a b", false},
        {u"http://example.com/a\u00A0b", false},
        {u"http://example.com/a\u3000b", false},
        {u"http://example.com/a\u2028b", false},
        {u"http://example.com/\r\nSet-Cookie: a", false},
        {u"http://example.com/\n", false},
        {u"http://example.com/\t", false},
        {u"http://example.com/\x7f", false},
        {u"http://example.com/\x85", false},
        {u"http://example.com/\u202Egpj.exe", false},
        {u"http://example.com/\u2066x\u2069", false},
        {u"http://example.com/\u200F", false},
        {u"http://example.com/\u061C", false},
        {std::u16string(u"http://example.com/\0x", 21), false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(tavbl::IsPlainWebAddress(test.address), test.plain)
            << std::string(test.address.begin(), test.address.end());
    }
}

} // namespace
