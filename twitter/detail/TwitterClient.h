#pragma once

#include <string>

#include <curl/curl.h>

#include "CurlTransfer.h"
#include "OAuthSigner.h"
#include "ServiceSettings.h"

// The three Twitter REST calls the program makes itself (request token, access token, status
// update) over one libcurl easy handle, each signed by the client's own signer. Endpoints and
// transfer settings come from the service settings. One client per operation and thread.
class TwitterClient {
public:
    TwitterClient();
    ~TwitterClient();
    TwitterClient(const TwitterClient&) = delete;
    TwitterClient& operator=(const TwitterClient&) = delete;

    // Each call succeeds only when the transfer completed with status 200; a reply longer
    // than the settings' limit, or a peer slower than their lowest speed, fails it.
    //
    // On success the authorise page's address for the request token now in the signer.
    bool FetchRequestToken(std::string& authorizeUrl);
    // Exchanges the signer's request token and verifier; the reply is read into the signer.
    bool FetchAccessToken();
    // Posts "status=" + the percent-encoded UTF-8 text; true when Twitter answered 200.
    bool UpdateStatus(const std::string& statusUtf8);

    // Body of the last response, exactly as received.
    const std::string& Reply() const { return reply_; }
    OAuthSigner& Signer() { return signer_; }

private:
    static std::size_t AppendToReply(char* data, std::size_t size, std::size_t count, void* client);
    void PrepareRequest();
    bool Get(const std::string& url, const std::string& header);
    bool Perform(const std::string& url, curl_slist* headers);

    CURL* handle_;
    std::string origin_;
    TransferSettings settings_;
    TransferProgress progress_;
    std::string reply_;
    OAuthSigner signer_;
    bool callbackInstalled_ = false;
};
