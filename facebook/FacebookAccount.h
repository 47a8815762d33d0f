#pragma once
#include <map>
#include <string>

// One stored Facebook account; the e-mail address is its name in lists.
struct FacebookAccount {
    std::u16string email;
    std::u16string password;
    std::u16string accessToken;
    std::u16string publishUserId;
    std::u16string publishPassword;
    bool skipPasswordPrompt = false;

    bool operator==(const FacebookAccount&) const = default;
};

// Accounts by their index in the list.
using FacebookAccountMap = std::map<int, FacebookAccount>;
