// Every address the sign-in browser reaches, against the redirect page.
#include "FacebookRedirect.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The redirect page, a zero unit, then the address; without one, the usual page.
    std::vector<std::u16string> pieces = fuzz::Split(fuzz::UnitsOf(data, size), u'\0', 2);
    if (pieces[1].empty()) {
        pieces = {u"https://www.facebook.com/connect/login_success.html", pieces[0]};
    }
    const FacebookRedirectOutcome outcome = CheckFacebookRedirect(pieces[1], pieces[0]);
    using Kind = FacebookRedirectOutcome::Kind;
    fuzz::Require(outcome.kind == Kind::KeepWaiting || pieces[1].starts_with(pieces[0]),
                  "only the redirect page ends the sign-in");
    fuzz::Require(outcome.kind != Kind::SignedIn ||
                      pieces[1].find(outcome.accessToken) != std::u16string::npos,
                  "the token is a piece of the address");
    return 0;
}
