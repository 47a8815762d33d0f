#pragma once
// Where the Facebook sign-in window goes and which application it signs in to. Every value
// is a service setting (common/README.md) with a built-in default:
// "FacebookWebHost" / "FacebookWebScheme" (https://www.facebook.com), "FacebookCookieDomain"
// ("." and the web host's registrable domain, or the host itself when it has none, such as
// an IP address: common/CookieDomain.h), "FacebookAppIdDefault",
// "FacebookAppIdKorean", and the Graph host of the authorise page ("GraphApiHost" /
// "GraphApiScheme").
#include <string>

struct FacebookSignInSettings {
    // "scheme://host[:port]", no path: the address the sign-in cookies are set and deleted for.
    std::u16string webRoot;
    // Domain attribute of the "locale" cookie, say ".facebook.com".
    std::u16string cookieDomain;
    // Whether the engine takes cookieDomain for the web root: a cookie it refuses would only
    // be waited for.
    bool cookieDomainFits = true;
    // The page the authorise page sends the browser to with the token or the error.
    std::u16string redirectPage;
    std::u16string appIdDefault;
    std::u16string appIdKorean;
    // "scheme://host[:port]" of the Graph API, which serves the authorise page.
    std::u16string graphOrigin;
};

FacebookSignInSettings ReadFacebookSignInSettings();

// The authorise page for the English (FacebookAppIdDefault) or the Korean application. The
// redirect page goes in as it is, not percent-encoded: the authorise page compares it with
// the application's registered address as written.
std::u16string FacebookAuthorizeAddress(const FacebookSignInSettings& settings, bool english);
