#pragma once
// What an address the sign-in browser reached means: still signing in, signed in with a
// token, or failed. Pure; the sign-in window feeds it every address that starts loading.
#include <string>

struct FacebookRedirectOutcome {
    enum class Kind { KeepWaiting, SignedIn, Failed };
    Kind kind = Kind::KeepWaiting;
    // SignedIn: the token as it stands in the address (no percent-decoding).
    std::u16string accessToken;
    // Failed: 0 the user declined, 1 any other failure.
    int failureKind = 0;

    bool operator==(const FacebookRedirectOutcome&) const = default;
};

// Only an address that is the redirect page (it, then the end, "?" or "#") ends the sign-in:
// "#access_token=<token>&expires_in=" signs in; "?error_reason=<reason>&error=" fails,
// declined when the reason is "user_denied"; the page with neither fails too. Any other
// address, one that merely holds the redirect page in its query included, keeps waiting.
FacebookRedirectOutcome CheckFacebookRedirect(const std::u16string& address,
                                              const std::u16string& redirectPage);
