/*
 * Checks two parts of the Facebook sign-in. CheckFacebookRedirect sorts an address into a
 * signed-in token, a failure or neither. ReadFacebookSignInSettings derives the web root, cookie
 * domain and app ids from service settings, and FacebookAuthorizeAddress joins them into the
 * authorise address. The redirect cases run through one table against a fixed page. Each settings
 * test writes its values into its own TempConfigHome.
 */
#include "FacebookRedirect.h"
#include "FacebookSignInSettings.h"

#include <ServiceSettingsWriter.h>
#include <TempConfigHome.h>

#include <gtest/gtest.h>

namespace {

using Kind = FacebookRedirectOutcome::Kind;

// The path must match exactly: the "longer path" case, with an extra "x", is not taken as this
// page.
const std::u16string kPage = u"https://www.facebook.com/connect/login_success.html";

TEST(FacebookRedirect, AddressToTokenFailureOrWaiting) {
    const struct {
        const char* name;
        std::u16string address;
        // The expected outcome is a kind, a token and a number: 0 for a success or a user's
        // denial, 1 for any other failure. A default {} marks an address that is not the redirect
        // page at all.
        FacebookRedirectOutcome expected;
    } cases[] = {
        {"token", kPage + u"#access_token=ABC&expires_in=0", {Kind::SignedIn, u"ABC", 0}},
        {"escapes kept",
         kPage + u"#access_token=A%2FB%7C1&expires_in=0",
         {Kind::SignedIn, u"A%2FB%7C1", 0}},
        {"denied",
         kPage + u"?error_reason=user_denied&error=access_denied&error_description=x",
         {Kind::Failed, u"", 0}},
        {"another reason",
         kPage + u"?error_reason=other&error=access_denied",
         {Kind::Failed, u"", 1}},
        {"neither marker", kPage, {Kind::Failed, u"", 1}},
        {"token without its end", kPage + u"#access_token=ABC", {Kind::Failed, u"", 1}},
        // The token comes only in the fragment, which the page's server never sees.
        {"token in the query", kPage + u"?access_token=ABC&expires_in=0", {Kind::Failed, u"", 1}},
        {"end before the token",
         kPage + u"?x=1&expires_in=0#access_token=ABC",
         {Kind::Failed, u"", 1}},
        {"ordinary page", u"https://www.facebook.com/login.php?next=1", {}},
        // The authorise page names the redirect page in its own query.
        {"redirect page only in the query",
         u"https://graph.facebook.com/oauth/authorize?client_id=1&redirect_uri=" + kPage +
             u"#access_token=ABC&expires_in=0",
         {}},
        {"longer path", kPage + u"x#access_token=ABC&expires_in=0", {}},
        {"other scheme",
         u"http://www.facebook.com/connect/login_success.html#access_token=A"
         u"&expires_in=0",
         {}},
        {"empty", u"", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const FacebookRedirectOutcome outcome = CheckFacebookRedirect(each.address, kPage);
        // Comparing the kind alone first shows a wrong kind plainly, before the whole outcome,
        // token and number included, is compared.
        EXPECT_EQ(static_cast<int>(outcome.kind), static_cast<int>(each.expected.kind));
        EXPECT_EQ(outcome, each.expected);
    }
}

TEST(FacebookSignInSettings, DefaultsAreVerifiedHttpsWithTheRedirectPageUnencoded) {
    TempConfigHome home;
    const FacebookSignInSettings settings = ReadFacebookSignInSettings();
    EXPECT_EQ(settings.webRoot, u"https://www.facebook.com");
    EXPECT_EQ(settings.cookieDomain, u".facebook.com");
    EXPECT_TRUE(settings.cookieDomainFits);
    EXPECT_EQ(settings.redirectPage, kPage);
    // Both app ids are 15 characters and differ, so an address shows which application it names.
    EXPECT_EQ(settings.appIdDefault.size(), 15u);
    EXPECT_EQ(settings.appIdKorean.size(), 15u);
    EXPECT_NE(settings.appIdDefault, settings.appIdKorean);
    // True selects the default app id and false the Korean one. The redirect page stays unencoded
    // inside redirect_uri.
    EXPECT_EQ(FacebookAuthorizeAddress(settings, true),
              u"https://graph.facebook.com/oauth/authorize?client_id=" + settings.appIdDefault +
                  u"&redirect_uri=https://www.facebook.com/connect/login_success.html"
                  u"&type=user_agent&display=popup&scope=email,publish_stream,offline_access");
    // The trailing & shows that the Korean id is the whole client_id value.
    EXPECT_NE(FacebookAuthorizeAddress(settings, false)
                  .find(u"?client_id=" + settings.appIdKorean + u"&"),
              std::u16string::npos);
}

TEST(FacebookSignInSettings, HostsSchemesAndIdsFromTheSettings) {
    TempConfigHome home;
    WriteServiceString(u"FacebookWebHost", u"www.facebook.test:8080");
    WriteServiceString(u"FacebookWebScheme", u"http");
    WriteServiceString(u"GraphApiHost", u"graph.facebook.test:8081");
    WriteServiceString(u"FacebookAppIdDefault", u"111111111111111");
    WriteServiceString(u"FacebookAppIdKorean", u"222222222222222");
    FacebookSignInSettings settings = ReadFacebookSignInSettings();
    EXPECT_EQ(settings.webRoot, u"http://www.facebook.test:8080");
    EXPECT_EQ(settings.cookieDomain, u".facebook.test"); // the port is no part of it
    // Only the web scheme was set to http. The authorise address on the Graph host keeps https,
    // while its redirect_uri takes http and port 8080.
    EXPECT_EQ(FacebookAuthorizeAddress(settings, false),
              u"https://graph.facebook.test:8081/oauth/authorize?client_id=222222222222222"
              u"&redirect_uri=http://www.facebook.test:8080/connect/login_success.html"
              u"&type=user_agent&display=popup&scope=email,publish_stream,offline_access");

    // An explicit cookie domain replaces the derived one and is then judged on its own against the
    // web host.
    WriteServiceString(u"FacebookCookieDomain", u".facebook.co.test");
    settings = ReadFacebookSignInSettings();
    EXPECT_EQ(settings.cookieDomain, u".facebook.co.test");
    EXPECT_FALSE(settings.cookieDomainFits); // another site: the engine would refuse it
}

// The demo's and the tests' web host, an IP address: by default the cookie is for that
// address itself, which the engine takes; a part of the address it refuses.
TEST(FacebookSignInSettings, AnIpWebHostGetsACookieDomainThatFits) {
    TempConfigHome home;
    WriteServiceString(u"FacebookWebHost", u"127.0.0.1:40123");
    FacebookSignInSettings settings = ReadFacebookSignInSettings();
    EXPECT_EQ(settings.cookieDomain, u"127.0.0.1");
    EXPECT_TRUE(settings.cookieDomainFits);

    WriteServiceString(u"FacebookCookieDomain", u".0.1");
    EXPECT_FALSE(ReadFacebookSignInSettings().cookieDomainFits);
}

} // namespace
