// Stores one Facebook account as the current one, posting without the password prompt, so
// a launch that posts opens the compose dialog at once.
//
//     tav-package-test-account EMAIL ACCESS_TOKEN
#include "FacebookAccountStore.h"
#include "TextConversion.h"

#include <cstdio>

int main(int argc, char** argv) {
    FacebookAccount account;
    if (argc != 3 || !Utf8ToWide(argv[1], account.email) ||
        !Utf8ToWide(argv[2], account.accessToken)) {
        std::fprintf(stderr, "usage: tav-package-test-account EMAIL ACCESS_TOKEN\n");
        return 2;
    }
    account.password = u"package-test";
    account.skipPasswordPrompt = true;
    if (FacebookAccountStore::SaveAll({{0, account}}) != 0) {
        std::fprintf(stderr, "tav-package-test-account: cannot store the account\n");
        return 1;
    }
    FacebookAccountStore::SetCurrent(0);
    return 0;
}
