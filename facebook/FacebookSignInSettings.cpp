/*
 * Builds the sign-in settings from service settings with built-in defaults. The redirect page and
 * the cookie values both come from the web endpoint, and the authorise address joins them with the
 * chosen application id.
 */
#include "FacebookSignInSettings.h"

#include "CookieDomain.h"
#include "ServiceSettings.h"

FacebookSignInSettings ReadFacebookSignInSettings() {
    const ServiceEndpoint web = ReadServiceEndpoint(u"FacebookWeb", u"www.facebook.com");
    FacebookSignInSettings settings;
    settings.webRoot = web.Origin();
    // The cookie domain's default and its fit are both worked out from the same host.
    const std::u16string host = CookieHostOf(web.host);
    settings.cookieDomain = ReadServiceString(u"FacebookCookieDomain", CookieDomainFor(host));
    // This is computed even for a configured domain, so a domain that does not fit is caught.
    settings.cookieDomainFits = CookieDomainFits(host, settings.cookieDomain);
    // The redirect page takes the scheme and port of the web root.
    settings.redirectPage = settings.webRoot + u"/connect/login_success.html";
    settings.appIdDefault = ReadServiceString(u"FacebookAppIdDefault", u"140512609330761");
    settings.appIdKorean = ReadServiceString(u"FacebookAppIdKorean", u"141389472605723");
    settings.graphOrigin = ReadServiceEndpoint(u"GraphApi", u"graph.facebook.com").Origin();
    return settings;
}

std::u16string FacebookAuthorizeAddress(const FacebookSignInSettings& settings, bool english) {
    // english picks the default application; otherwise the Korean one is used.
    return settings.graphOrigin + u"/oauth/authorize?client_id=" +
           (english ? settings.appIdDefault : settings.appIdKorean) + u"&redirect_uri=" +
           settings.redirectPage +
           u"&type=user_agent&display=popup&scope=email,publish_stream,offline_access";
}
