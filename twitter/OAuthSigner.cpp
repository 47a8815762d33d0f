#include "OAuthSigner.h"

#include <chrono>

#include "OAuthNonce.h"

namespace {

const std::string kAuthorizationPrefix = "Authorization: OAuth ";

// The text after the first occurrence of name and the one character following it ("=").
// npos when the name does not occur.
std::size_t ValueStart(const std::string& reply, const std::string& name) {
    const std::size_t position = reply.find(name);
    return position == std::string::npos ? position : position + name.size() + 1;
}

// Sets field to the value of name when an "&" follows it; otherwise leaves field alone.
void ReadAmpersandTerminated(const std::string& reply, const std::string& name,
                             std::string& field) {
    const std::size_t start = ValueStart(reply, name);
    if (start == std::string::npos) {
        return;
    }
    const std::size_t end = reply.find('&', start);
    if (end != std::string::npos) {
        field = reply.substr(start, end - start);
    }
}

} // namespace

void OAuthSigner::MakeNonceAndTimestamp() {
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    timestamp_ = std::to_string(seconds);
    nonce_ = MakeOAuthNonce(seconds);
}

OAuthParameters OAuthSigner::CollectParameters(const std::string& signature,
                                               const std::string& bodyParameter,
                                               bool withVerifier) const {
    // Values are encoded as RFC 5849 asks: Twitter's own values are unreserved characters
    // and stay as they are, while a typed PIN or a token from a reply can carry nothing
    // (a quote, a line break) that ends the value or the header line.
    OAuthParameters parameters;
    parameters["oauth_consumer_key"] = OAuthPercentEncode(consumerKey_);
    parameters["oauth_nonce"] = nonce_;
    if (!signature.empty()) {
        parameters["oauth_signature"] = signature;
    }
    parameters["oauth_signature_method"] = "HMAC-SHA1";
    parameters["oauth_timestamp"] = timestamp_;
    if (!tokenKey_.empty()) {
        parameters["oauth_token"] = OAuthPercentEncode(tokenKey_);
    }
    if (withVerifier && !verifier_.empty()) {
        parameters["oauth_verifier"] = OAuthPercentEncode(verifier_);
    }
    parameters["oauth_version"] = "1.0";
    const std::size_t equals = bodyParameter.find('=');
    if (equals != std::string::npos) {
        parameters[bodyParameter.substr(0, equals)] = bodyParameter.substr(equals + 1);
    }
    return parameters;
}

bool OAuthSigner::BuildAuthorizationHeader(OAuthMethod method, const std::string& url,
                                           const std::string& bodyParameter, bool withVerifier,
                                           std::string& header) {
    // One nonce and timestamp serve both passes, so the header carries what was signed.
    MakeNonceAndTimestamp();
    const std::string baseString =
        OAuthSignatureBaseString(method, url, CollectParameters({}, bodyParameter, withVerifier));
    std::string signature;
    if (!baseString.empty()) {
        const std::string key = consumerSecret_ + "&" + tokenSecret_;
        signature = OAuthPercentEncode(OAuthHmacSha1Base64(key, baseString));
    }
    const OAuthParameters headerParameters = CollectParameters(signature, {}, withVerifier);
    header = kAuthorizationPrefix + OAuthParameterString(headerParameters, ",", true);
    return !header.empty();
}

bool OAuthSigner::ReadTokenReply(const std::string& reply) {
    if (reply.empty()) {
        return true;
    }
    ReadAmpersandTerminated(reply, "oauth_token", tokenKey_);
    ReadAmpersandTerminated(reply, "oauth_token_secret", tokenSecret_);
    const std::size_t nameStart = ValueStart(reply, "screen_name");
    if (nameStart != std::string::npos) {
        screenName_ = nameStart < reply.size() ? reply.substr(nameStart) : std::string();
    }
    return true;
}
