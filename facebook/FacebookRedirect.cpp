/*
 * Matches an address against the redirect page, then extracts the token or the error reason from
 * it. The result is one of three outcomes: keep waiting, signed in, or failed.
 */
#include "FacebookRedirect.h"

#include <optional>

namespace {

bool IsRedirectPage(const std::u16string& address, const std::u16string& redirectPage) {
    // An empty redirect page matches nothing; otherwise the address must start with it.
    if (redirectPage.empty() || address.compare(0, redirectPage.size(), redirectPage) != 0) {
        return false;
    }
    // For page P, the addresses P, P?x and P#x match, but Px does not.
    return address.size() == redirectPage.size() || address[redirectPage.size()] == u'?' ||
           address[redirectPage.size()] == u'#';
}

// The text between the first `open` and the first `close` after it.
std::optional<std::u16string> Between(const std::u16string& address, std::u16string_view open,
                                      std::u16string_view close) {
    const size_t start = address.find(open);
    // Both markers are needed; a missing one gives nullopt.
    if (start == std::u16string::npos) {
        return std::nullopt;
    }
    const size_t valueStart = start + open.size();
    const size_t end = address.find(close, valueStart);
    if (end == std::u16string::npos) {
        return std::nullopt;
    }
    return address.substr(valueStart, end - valueStart);
}

} // namespace

FacebookRedirectOutcome CheckFacebookRedirect(const std::u16string& address,
                                              const std::u16string& redirectPage) {
    using Kind = FacebookRedirectOutcome::Kind;
    if (!IsRedirectPage(address, redirectPage)) {
        return {};
    }
    // "#access_token=abc&expires_in=3600" gives the token "abc".
    if (auto token = Between(address, u"#access_token=", u"&expires_in=")) {
        return {Kind::SignedIn, *token, 0};
    }
    if (auto reason = Between(address, u"?error_reason=", u"&error=")) {
        // Only "user_denied" counts as declined (0); any other reason gives 1.
        return {Kind::Failed, u"", *reason == u"user_denied" ? 0 : 1};
    }
    // The redirect page with neither marker also fails as kind 1.
    return {Kind::Failed, u"", 1};
}
