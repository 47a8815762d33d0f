#include "TwitterOperations.h"

#include "TextConversion.h"
#include "TextEditing.h"
#include "TwitterClient.h"
#include "TwitterSettings.h"

namespace {

constexpr std::size_t kShortestTokenReply = 10;

// Empty bytes are an empty text here (a reply may carry no token).
std::u16string FromAnsi(const std::string& bytes) {
    std::u16string text;
    AnsiToWide(bytes, text);
    return text;
}

bool ToAnsi(const std::u16string& text, std::string& bytes) {
    bytes.clear();
    return WideToAnsi(text, bytes) == 0;
}

void SignAsApplication(OAuthSigner& signer) {
    signer.SetConsumerKey(TwitterConsumerKey());
    signer.SetConsumerSecret(TwitterConsumerSecret());
}

// Twitter forms screen names of letters, digits and underscores; anything else in the
// reply's field would be stored in the account record as it stands.
bool IsScreenName(const std::string& name) {
    for (const char c : name) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

bool HoldsAccessToken(const std::string& reply) {
    return reply.find("oauth_token=") != std::string::npos &&
           reply.find("oauth_token_secret=") != std::string::npos;
}

bool HasErrorElement(const std::string& reply) {
    std::u16string element = u"error";
    return ExtractTagValueA(element, reply) == 0;
}

} // namespace

int TwitterRequestAuthorization(std::u16string& authorizeUrl, std::u16string& requestToken,
                                std::u16string& requestTokenSecret) {
    TwitterClient client;
    SignAsApplication(client.Signer());
    std::string url;
    // A reply without the token and its secret authorises nothing: the page would show an
    // error and the PIN step could only fail.
    if (!client.FetchRequestToken(url) || url.empty() || client.Signer().GetTokenKey().empty() ||
        client.Signer().GetTokenSecret().empty()) {
        return -1;
    }
    authorizeUrl = FromAnsi(url);
    requestToken = FromAnsi(client.Signer().GetTokenKey());
    requestTokenSecret = FromAnsi(client.Signer().GetTokenSecret());
    return 0;
}

int TwitterCompleteAuthorization(std::u16string& pin, std::u16string& token,
                                 std::u16string& secret) {
    std::string pinBytes;
    std::string tokenBytes;
    std::string secretBytes;
    // Text the charset cannot hold would be sent as something else: refuse it.
    if (!ToAnsi(pin, pinBytes) || !ToAnsi(token, tokenBytes) || !ToAnsi(secret, secretBytes)) {
        return -1;
    }
    TwitterClient client;
    OAuthSigner& signer = client.Signer();
    SignAsApplication(signer);
    signer.SetVerifier(pinBytes);
    signer.SetTokenKey(tokenBytes);
    signer.SetTokenSecret(secretBytes);
    if (!client.FetchAccessToken() || client.Reply().size() < kShortestTokenReply) {
        return -1;
    }
    if (HasErrorElement(client.Reply())) {
        return -2;
    }
    // A reply without the tokens and a name leaves the request token in the signer: storing
    // that would make an account that can never post.
    if (!HoldsAccessToken(client.Reply()) || signer.GetScreenName().empty() ||
        !IsScreenName(signer.GetScreenName())) {
        return -1;
    }
    pin = FromAnsi(signer.GetScreenName());
    token = FromAnsi(signer.GetTokenKey());
    secret = FromAnsi(signer.GetTokenSecret());
    return 0;
}

int TwitterPostStatus(const std::u16string& status, const std::u16string& accessToken,
                      const std::u16string& accessTokenSecret) {
    std::string tokenBytes;
    std::string secretBytes;
    std::string statusBytes;
    if (!ToAnsi(accessToken, tokenBytes) || !ToAnsi(accessTokenSecret, secretBytes) ||
        WideToUtf8(status, statusBytes) != 0) {
        return -1;
    }
    TwitterClient client;
    OAuthSigner& signer = client.Signer();
    SignAsApplication(signer);
    signer.SetTokenKey(tokenBytes);
    signer.SetTokenSecret(secretBytes);
    signer.SetVerifier("");
    return client.UpdateStatus(statusBytes) ? 0 : -1;
}
