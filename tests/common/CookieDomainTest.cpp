// The engine's rule for a cookie's Domain attribute, as a table of host, domain and whether
// the engine takes it (each row as Chromium 102 decides it).
#include "CookieDomain.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

struct DomainRow {
    const char16_t* host;
    const char16_t* domain;
    bool fits;
};

constexpr DomainRow kRows[] = {
    // host-only: always taken
    {u"www.facebook.com", u"", true},
    {u"127.0.0.1", u"", true},
    // a name under its registrable domain, with or without the leading dot, any case
    {u"www.facebook.com", u".facebook.com", true},
    {u"www.facebook.com", u"facebook.com", true},
    {u"www.facebook.com", u".FaceBook.COM", true},
    {u"www.facebook.com", u".www.facebook.com", true},
    {u"facebook.com", u".facebook.com", true},
    {u"m.www.facebook.com", u".www.facebook.com", true},
    {u"www.facebook.test", u".facebook.test", true},
    // not a suffix on a label boundary, another site, a deeper name, two dots
    {u"www.facebook.com", u".book.com", false},
    {u"www.xfacebook.com", u".facebook.com", false},
    {u"www.facebook.com", u".m.facebook.com", false},
    {u"www.facebook.com", u".example.com", false},
    {u"www.facebook.com", u"..facebook.com", false},
    // public suffixes never take a cookie of their own
    {u"www.facebook.com", u".com", false},
    {u"www.facebook.com", u"com", false},
    {u"www.facebook.co.kr", u".co.kr", false},
    {u"www.facebook.co.kr", u".facebook.co.kr", true},
    {u"www.facebook.co.uk", u".facebook.co.uk", true},
    // an IP address takes only itself (one leading dot allowed), never a part of itself
    {u"127.0.0.1", u"127.0.0.1", true},
    {u"127.0.0.1", u".127.0.0.1", true},
    {u"127.0.0.1", u".0.1", false},
    {u"127.0.0.1", u".0.0.1", false},
    {u"127.0.0.1", u"..127.0.0.1", false},
    {u"127.0.0.1", u"127.0.0.2", false},
    {u"[::1]", u"[::1]", true},
    {u"[::1]", u".1]", false},
    // a single label (and a host that is a suffix) is like an IP address
    {u"localhost", u"localhost", true},
    {u"localhost", u".localhost", true},
    {u"co.kr", u".co.kr", true},
    // escapes and letters beyond ASCII are refused
    {u"www.facebook.com", u".facebook%2ecom", false},
    {u"www.facebook.com", u".f\u00e1cebook.com", false},
};

TEST(CookieDomain, FitsAsTheEngineDecides) {
    for (size_t i = 0; i < std::size(kRows); ++i) {
        EXPECT_EQ(CookieDomainFits(kRows[i].host, kRows[i].domain), kRows[i].fits) << "row " << i;
    }
}

// The default domain for a host, which must itself fit that host.
TEST(CookieDomain, DefaultDomainFitsItsHost) {
    const struct {
        const char16_t* hostAndPort;
        const char16_t* host;
        const char16_t* domain;
    } rows[] = {
        {u"www.facebook.com", u"www.facebook.com", u".facebook.com"},
        {u"WWW.Facebook.com:8080", u"www.facebook.com", u".facebook.com"},
        {u"facebook.com", u"facebook.com", u".facebook.com"},
        {u"www.facebook.co.kr", u"www.facebook.co.kr", u".facebook.co.kr"},
        {u"127.0.0.1:40123", u"127.0.0.1", u"127.0.0.1"},
        {u"[::1]:8080", u"[::1]", u"[::1]"},
        {u"localhost:8080", u"localhost", u"localhost"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(&row - rows);
        const std::u16string host = CookieHostOf(row.hostAndPort);
        EXPECT_EQ(host, row.host);
        EXPECT_EQ(CookieDomainFor(host), row.domain);
        EXPECT_TRUE(CookieDomainFits(host, CookieDomainFor(host)));
    }
}

} // namespace
