/*
 * Turns service settings into the Twitter client's strings. The web origin and home page derive
 * from the "TwitterWeb" endpoint, while the consumer key and secret are read as UTF-16 and
 * narrowed to bytes by WideToAnsi.
 */
#include "TwitterSettings.h"

#include "ServiceSettings.h"
#include "TextConversion.h"

namespace {

std::string ReadAsciiSetting(const char16_t* name, const std::u16string& defaultValue) {
    std::string bytes;
    WideToAnsi(ReadServiceString(name, defaultValue), bytes);
    return bytes;
}

} // namespace

std::string TwitterWebOrigin() {
    std::string origin;
    WideToAnsi(ReadServiceEndpoint(u"TwitterWeb", u"twitter.com").Origin(), origin);
    return origin;
}

std::string TwitterConsumerKey() {
    return ReadAsciiSetting(u"TwitterConsumerKey", u"TavSNSPlaceholderKey1");
}

std::string TwitterConsumerSecret() {
    return ReadAsciiSetting(u"TwitterConsumerSecret", u"TavSNSPlaceholderSecretConfigureRealValue");
}

std::u16string TwitterHomePageUrl() {
    // Without a "TwitterHomePage" setting, the web origin with "/" appended is used.
    return ReadServiceString(u"TwitterHomePage",
                             ReadServiceEndpoint(u"TwitterWeb", u"twitter.com").Origin() + u"/");
}
