#pragma once
#include <map>
#include <string>

// One stored Twitter account. The pin only lives while an authorisation is under way and
// is never stored.
struct TwitterAccount {
    std::u16string screenName;
    std::u16string password;
    std::u16string tokenKey;
    std::u16string tokenSecret;
    std::u16string pin;
    std::u16string publishUserId;
    std::u16string publishPassword;
    bool skipPasswordPrompt = false;

    bool operator==(const TwitterAccount&) const = default;
};

// Accounts by their index in the list.
using TwitterAccountMap = std::map<int, TwitterAccount>;
