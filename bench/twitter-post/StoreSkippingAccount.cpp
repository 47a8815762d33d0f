// Stores one account that posts without a password prompt and makes it current, in the
// registry of the current XDG_CONFIG_HOME: a Twitter account, or a Facebook one when the
// argument is the service number 2.
#include "FacebookAccountStore.h"
#include "TwitterAccountStore.h"

#include <cstdio>
#include <cstring>

namespace {

bool StoreTwitterAccount() {
    TwitterAccount account;
    account.screenName = u"bench";
    account.password = u"Secret1";
    account.tokenKey = u"token-bench";
    account.tokenSecret = u"secret-bench";
    account.skipPasswordPrompt = true;
    return TwitterAccountStore::SaveAll({{0, account}}) == 0 &&
           TwitterAccountStore::SetCurrent(0) == 0;
}

bool StoreFacebookAccount() {
    FacebookAccount account;
    account.email = u"bench@example.com";
    account.password = u"Secret1";
    account.accessToken = u"token-bench";
    account.skipPasswordPrompt = true;
    FacebookAccountStore::SetCurrent(0);
    return FacebookAccountStore::SaveAll({{0, account}}) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool facebook = argc > 1 && std::strcmp(argv[1], "2") == 0;
    if (!(facebook ? StoreFacebookAccount() : StoreTwitterAccount())) {
        std::fprintf(stderr, "cannot store the account\n");
        return 1;
    }
    return 0;
}
