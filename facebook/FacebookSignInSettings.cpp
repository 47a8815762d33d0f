#include "FacebookSignInSettings.h"

#include "ServiceSettings.h"

namespace {

// "." and the last two labels of the host, port left out: "www.facebook.com:8080" gives
// ".facebook.com". A host under a two-label public suffix needs the setting.
std::u16string RegistrableDomainOf(const std::u16string& host) {
    const std::u16string name = host.substr(0, host.find(u':'));
    const size_t last = name.rfind(u'.');
    if (last == std::u16string::npos || last == 0) {
        return u"." + name;
    }
    const size_t secondLast = name.rfind(u'.', last - 1);
    return u"." + (secondLast == std::u16string::npos ? name : name.substr(secondLast + 1));
}

} // namespace

FacebookSignInSettings ReadFacebookSignInSettings() {
    const ServiceEndpoint web = ReadServiceEndpoint(u"FacebookWeb", u"www.facebook.com");
    FacebookSignInSettings settings;
    settings.webRoot = web.Origin();
    settings.cookieDomain =
        ReadServiceString(u"FacebookCookieDomain", RegistrableDomainOf(web.host));
    settings.redirectPage = settings.webRoot + u"/connect/login_success.html";
    settings.appIdDefault = ReadServiceString(u"FacebookAppIdDefault", u"140512609330761");
    settings.appIdKorean = ReadServiceString(u"FacebookAppIdKorean", u"141389472605723");
    settings.graphOrigin = ReadServiceEndpoint(u"GraphApi", u"graph.facebook.com").Origin();
    return settings;
}

std::u16string FacebookAuthorizeAddress(const FacebookSignInSettings& settings, bool english) {
    return settings.graphOrigin + u"/oauth/authorize?client_id=" +
           (english ? settings.appIdDefault : settings.appIdKorean) + u"&redirect_uri=" +
           settings.redirectPage +
           u"&type=user_agent&display=popup&scope=email,publish_stream,offline_access";
}
