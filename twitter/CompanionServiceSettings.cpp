/*
 * Each reader asks the service settings for a host and scheme endpoint and for string values, each
 * under a setting name with the built-in default written here.
 */
#include "CompanionServiceSettings.h"

ServiceEndpoint ReadTwitterApiEndpoint() {
    return ReadServiceEndpoint(u"TwitterApi", u"api.twitter.com");
}

BitlySettings ReadBitlySettings() {
    return {ReadServiceEndpoint(u"Bitly", u"api.bitly.com"),
            ReadServiceString(u"BitlyLogin", u"tavoffice"),
            ReadServiceString(u"BitlyApiKey", u"R_df8a562a5015e73f07e0bdb4f9f397d4")};
}

PictureServiceSettings ReadTwitPicSettings() {
    return {ReadServiceEndpoint(u"TwitPic", u"api.twitpic.com"),
            ReadServiceString(u"TwitPicApiKey", u"3fdaef53f96bbb72e5b72cf50b3c5b21"),
            ReadServiceString(u"TwitPicUserName", u"tavoffice")};
}

PictureServiceSettings ReadTwiplSettings() {
    // This picture service has no user name, so the third field is always empty.
    return {ReadServiceEndpoint(u"Twipl", u"api.twipl.net"),
            ReadServiceString(u"TwiplApiKey", u"a8c210b4f6abaf780d8271af22a4185b"), u""};
}
