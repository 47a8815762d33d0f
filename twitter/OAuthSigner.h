#pragma once

#include <string>

#include "OAuthSignature.h"

// Signs one Twitter request at a time with OAuth 1.0a HMAC-SHA1 and reads the token
// endpoints' replies. Works on byte strings; one signer per operation and thread.
class OAuthSigner {
public:
    // The complete line "Authorization: OAuth " + the quoted, ","-joined oauth_ parameters.
    // bodyParameter is empty or one "name=value" whose value is already percent-encoded; it is
    // signed but never part of the header. withVerifier adds oauth_verifier (access token).
    bool BuildAuthorizationHeader(OAuthMethod method, const std::string& url,
                                  const std::string& bodyParameter, bool withVerifier,
                                  std::string& header);

    // Takes oauth_token, oauth_token_secret and screen_name from a token endpoint's reply
    // body, first occurrences, values as they stand. Fields not found stay unchanged.
    bool ReadTokenReply(const std::string& reply);

    // A fresh nonce and timestamp from the current second.
    void MakeNonceAndTimestamp();

    void SetConsumerKey(const std::string& value) { consumerKey_ = value; }
    const std::string& GetConsumerKey() const { return consumerKey_; }
    void SetConsumerSecret(const std::string& value) { consumerSecret_ = value; }
    const std::string& GetConsumerSecret() const { return consumerSecret_; }
    void SetTokenKey(const std::string& value) { tokenKey_ = value; }
    const std::string& GetTokenKey() const { return tokenKey_; }
    void SetTokenSecret(const std::string& value) { tokenSecret_ = value; }
    const std::string& GetTokenSecret() const { return tokenSecret_; }
    void SetVerifier(const std::string& value) { verifier_ = value; }
    const std::string& GetVerifier() const { return verifier_; }
    void SetScreenName(const std::string& value) { screenName_ = value; }
    const std::string& GetScreenName() const { return screenName_; }
    const std::string& GetNonce() const { return nonce_; }
    const std::string& GetTimestamp() const { return timestamp_; }

private:
    OAuthParameters CollectParameters(const std::string& signature,
                                      const std::string& bodyParameter, bool withVerifier) const;

    std::string consumerKey_;
    std::string consumerSecret_;
    std::string tokenKey_;
    std::string tokenSecret_;
    std::string verifier_;
    std::string nonce_;
    std::string timestamp_;
    std::string screenName_;
};
