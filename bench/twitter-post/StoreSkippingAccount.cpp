// Stores one Twitter account that posts without a password prompt and makes it current, in
// the registry of the current XDG_CONFIG_HOME.
#include "TwitterAccountStore.h"

#include <cstdio>

int main() {
    TwitterAccount account;
    account.screenName = u"bench";
    account.password = u"Secret1";
    account.tokenKey = u"token-bench";
    account.tokenSecret = u"secret-bench";
    account.skipPasswordPrompt = true;
    if (TwitterAccountStore::SaveAll({{0, account}}) != 0 ||
        TwitterAccountStore::SetCurrent(0) != 0) {
        std::fprintf(stderr, "cannot store the account\n");
        return 1;
    }
    return 0;
}
