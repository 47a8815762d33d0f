#pragma once
// Where the services beside Twitter are reached and the program's account at each. Every
// value is a service setting (common/README.md) with a built-in default.
#include <ServiceSettings.h>

#include <string>

// "TwitterApiHost"/"TwitterApiScheme": the credentials endpoint that OAuth Echo signs.
ServiceEndpoint ReadTwitterApiEndpoint();

// "BitlyHost"/"BitlyScheme", "BitlyLogin", "BitlyApiKey".
struct BitlySettings {
    ServiceEndpoint endpoint;
    std::u16string login;
    std::u16string apiKey;
};
BitlySettings ReadBitlySettings();

// "TwitPicHost"/"TwitPicScheme", "TwitPicApiKey", "TwitPicUserName"; and
// "TwiplHost"/"TwiplScheme", "TwiplApiKey" (twipl has no user name).
struct PictureServiceSettings {
    ServiceEndpoint endpoint;
    std::u16string apiKey;
    std::u16string userName;
};
PictureServiceSettings ReadTwitPicSettings();
PictureServiceSettings ReadTwiplSettings();
