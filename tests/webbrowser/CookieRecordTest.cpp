// Cookie records and the library's neutral results without an engine: nothing here loads
// the engine.
#include "TavWebBrowser.h"
#include "engine/EngineTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using namespace TavWebBrowser;

namespace {

// The getters must return a non-null empty text, since each result is turned straight into a
// std::u16string. Setters copy the text: changing the source afterwards leaves the stored name
// "xs". SetValue(nullptr) stores an empty text.
TEST(CookieRecord, NewCookieIsEmptyAndTextsAreCopied) {
    Cookie cookie;
    EXPECT_EQ(std::u16string(cookie.GetName()), u"");
    EXPECT_EQ(std::u16string(cookie.GetURL()), u"");
    EXPECT_FALSE(cookie.GetSecure() || cookie.GetHttpOnly() || cookie.GetHasExpires());
    EXPECT_EQ(cookie.GetCreation(), 0);

    std::u16string name = u"xs";
    cookie.SetName(name.c_str());
    name[0] = u'?';
    EXPECT_EQ(std::u16string(cookie.GetName()), u"xs");
    cookie.SetName(u"");
    EXPECT_EQ(std::u16string(cookie.GetName()), u"");
    cookie.SetValue(nullptr);
    EXPECT_EQ(std::u16string(cookie.GetValue()), u"");
}

// Both the copy constructor and the assignment must copy every text. The source is changed and
// then deleted before the checks, so a copy that still pointed into it would fail. HttpOnly, never
// set, stays false.
TEST(CookieRecord, CopiesAreIndependentOfTheirSource) {
    auto source = std::make_unique<Cookie>();
    source->SetURL(u"http://www.facebook.test/");
    source->SetName(u"locale");
    source->SetValue(u"en_US");
    source->SetDomain(u".facebook.test");
    source->SetPath(u"/");
    source->SetSecure(true);
    source->SetHasExpires(true);
    source->SetExpires(1700000000);

    Cookie copy(*source);
    Cookie assigned;
    assigned.SetName(u"old");
    assigned = *source;
    source->SetName(u"changed");
    source->SetExpires(1);
    source.reset();

    for (Cookie* cookie : {&copy, &assigned}) {
        EXPECT_EQ(std::u16string(cookie->GetURL()), u"http://www.facebook.test/");
        EXPECT_EQ(std::u16string(cookie->GetName()), u"locale");
        EXPECT_EQ(std::u16string(cookie->GetValue()), u"en_US");
        EXPECT_EQ(std::u16string(cookie->GetDomain()), u".facebook.test");
        EXPECT_EQ(std::u16string(cookie->GetPath()), u"/");
        EXPECT_TRUE(cookie->GetSecure());
        EXPECT_FALSE(cookie->GetHttpOnly());
        EXPECT_TRUE(cookie->GetHasExpires());
        EXPECT_EQ(cookie->GetExpires(), 1700000000);
    }
    // Self-assignment keeps the values; through a reference, as callers reach it.
    const Cookie& self = assigned;
    // Going through a reference avoids a compiler warning about self-assignment. Assigning an
    // object to itself must not lose its texts.
    assigned = self;
    EXPECT_EQ(std::u16string(assigned.GetName()), u"locale");
}

// Each value must come back unchanged from all three time getters. The values include 0, −1 and
// values far before and after the present.
TEST(CookieRecord, TimesSurviveTheEngineTimeRoundTrip) {
    const time_t times[] = {0,           1,
                            -1,          951782400 /* 2000-02-29 */,
                            1700000000,  253402300799 /* 9999-12-31 23:59:59 */,
                            -62135596800 /* 0001-01-01 */};
    for (const time_t time : times) {
        SCOPED_TRACE(time);
        Cookie cookie;
        cookie.SetCreation(time);
        cookie.SetLastAccess(time);
        cookie.SetExpires(time);
        EXPECT_EQ(cookie.GetCreation(), time);
        EXPECT_EQ(cookie.GetLastAccess(), time);
        EXPECT_EQ(cookie.GetExpires(), time);
    }
}

// Months count from 1 and day of week from Sunday as 0, so 2 is a Tuesday. The field order is
// year, month, day of week, day of month, hour, and so on: {2001, 2, 0, 29, ...} is 29 February of
// a non-leap year. Each invalid time makes the conversion return false and also sets the result to
// 0, overwriting the 99 put there first.
TEST(EngineTime, BrokenDownFieldsAndMomentsThatDoNotExist) {
    TavEngineTime time{};
    TavEngineTimeFromTimeT(951782400, &time);
    EXPECT_EQ(time.year, 2000);
    EXPECT_EQ(time.month, 2);
    EXPECT_EQ(time.dayOfMonth, 29);
    EXPECT_EQ(time.dayOfWeek, 2); // a Tuesday

    const TavEngineTime invalid[] = {
        {},                           // all zero: a new cookie's times
        {2001, 2, 0, 29, 0, 0, 0, 0}, // no 29 February that year
        {2000, 13, 0, 1, 0, 0, 0, 0},
        {2000, 1, 0, 1, 24, 0, 0, 0},
    };
    for (const TavEngineTime& each : invalid) {
        time_t result = 99;
        EXPECT_FALSE(TavEngineTimeToTimeT(&each, &result));
        EXPECT_EQ(result, 0);
    }
}

TEST(EngineString, ComparesByCodeUnitsWithEmptyTextsEqual) {
    TavEngineString empty{};
    TavEngineString alsoEmpty{};
    TavEngineStringSet(u"", 0, &alsoEmpty);
    TavEngineString a{};
    TavEngineString b{};
    TavEngineStringSet(u"http://a/", 9, &a);
    TavEngineStringSet(u"http://a/#x", 11, &b);
    EXPECT_EQ(TavEngineStringCompare(&empty, &alsoEmpty), 0);
    EXPECT_NE(TavEngineStringCompare(&empty, &a), 0);
    EXPECT_LT(TavEngineStringCompare(&a, &b), 0);
    EXPECT_GT(TavEngineStringCompare(&b, &a), 0);
    TavEngineStringClear(&a);
    TavEngineStringClear(&b);
    EXPECT_EQ(a.text, nullptr);
}

// Runs every operation of the library and checks the neutral results.
void ExpectEverythingNeutral() {
    // The handle value is never a real window; without a running engine the call must do nothing
    // with it.
    CTavWebBrowser browser;
    browser.CreateBrowser(0x40000001, RECT{0, 0, 100, 100}, u"http://127.0.0.1:9/");
    browser.OpenURL(u"http://127.0.0.1:9/other");
    browser.DestroyBrowser();
    ASSERT_NE(browser.GetURL(), nullptr);
    EXPECT_EQ(std::u16string(browser.GetURL()), u"");
    EXPECT_EQ(browser.GetBrowserHandle(), 0u);

    Cookie cookie;
    cookie.SetURL(u"http://www.facebook.test/");
    cookie.SetName(u"locale");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(SetCookie(cookie));
    EXPECT_FALSE(DeleteCookie(u"http://www.facebook.test/", u"locale"));
    // At once, not after the 30-second wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The first assert makes sure no earlier test in the process left the library initialized, so the
// "before" case really is before Init.
TEST(NeutralResults, BeforeInitAndAfterShutdown) {
    ASSERT_FALSE(IsCTavWebBrowserInitialized());
    ExpectEverythingNeutral();
    CTavWebBrowserInit();
    CTavWebBrowserShutdown();
    ExpectEverythingNeutral();
}

} // namespace
