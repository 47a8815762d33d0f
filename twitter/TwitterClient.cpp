/*
 * Sends the Twitter OAuth requests through one libcurl easy handle, created in the constructor and
 * freed in the destructor. Every request first clears reply_ and the progress state in
 * PrepareRequest, then sets its method and headers and goes through Perform. Perform gathers the
 * body into reply_ via AppendToReply and reports success only for HTTP 200. The token fetches pass
 * the reply to the signer, and callers may read reply_ afterwards.
 */
#include "TwitterClient.h"

#include <memory>

#include "CurlTransfer.h"
#include "TwitterSettings.h"

namespace {

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Appends a line to the list; an allocation failure leaves the list incomplete but valid.
void AppendHeader(HeaderList& list, const std::string& line) {
    // curl_slist_append returns the new head, which already contains the old nodes. The owner
    // releases the old head before taking the new one, so no node is freed twice.
    if (curl_slist* extended = curl_slist_append(list.get(), line.c_str())) {
        list.release();
        list.reset(extended);
    }
}

} // namespace

TwitterClient::TwitterClient()
    : handle_(curl_easy_init()), origin_(TwitterWebOrigin()), settings_(ReadTransferSettings()) {
    // Without a handle no settings are applied; the fetch and post methods check handle_ and fail.
    if (handle_ != nullptr) {
        ApplyTransferSettings(handle_, settings_, progress_);
    }
}

TwitterClient::~TwitterClient() {
    if (handle_ != nullptr) {
        curl_easy_cleanup(handle_);
    }
}

std::size_t TwitterClient::AppendToReply(char* data, std::size_t size, std::size_t count,
                                         void* client) {
    // Returning fewer bytes than offered makes libcurl abort the transfer, so an over-limit reply
    // fails the request instead of being cut short.
    if (data == nullptr || client == nullptr) {
        return 0;
    }
    auto* self = static_cast<TwitterClient*>(client);
    return AppendWithinLimit(self->reply_, data, size * count, self->settings_) ? size * count : 0;
}

void TwitterClient::PrepareRequest() {
    reply_.clear();
    progress_ = {};
    // The handle is reused across requests, so a method set by an earlier request must not carry
    // over.
    curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, nullptr);
    if (!callbackInstalled_) {
        // Installed once; the callback data is this object, which owns the handle for its whole
        // life.
        curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &TwitterClient::AppendToReply);
        curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
        callbackInstalled_ = true;
    }
}

bool TwitterClient::Perform(const std::string& url, curl_slist* headers) {
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers);
    const CURLcode result = curl_easy_perform(handle_);
    // The caller frees the list right after; the handle must not keep pointing at it.
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, nullptr);
    long status = 0;
    // A 401 or a redirect may carry a body shaped like an answer; only 200 is one.
    return result == CURLE_OK &&
           curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
}

bool TwitterClient::Get(const std::string& url, const std::string& header) {
    PrepareRequest();
    curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    HeaderList headers(nullptr, curl_slist_free_all);
    if (!header.empty()) {
        AppendHeader(headers, header);
    }
    return Perform(url, headers.get());
}

bool TwitterClient::FetchRequestToken(std::string& authorizeUrl) {
    std::string header;
    if (handle_ == nullptr ||
        !signer_.BuildAuthorizationHeader(OAuthMethod::Get, origin_ + "/oauth/request_token", "",
                                          false, header) ||
        !Get(origin_ + "/oauth/request_token", header)) {
        authorizeUrl.clear();
        return false;
    }
    // The reply's token fields go into the signer, so the authorise address carries the request
    // token just read.
    signer_.ReadTokenReply(reply_);
    authorizeUrl = origin_ + "/oauth/authorize?oauth_token=" + signer_.GetTokenKey();
    return true;
}

bool TwitterClient::FetchAccessToken() {
    std::string header;
    if (handle_ == nullptr ||
        !signer_.BuildAuthorizationHeader(OAuthMethod::Get, origin_ + "/oauth/access_token", "",
                                          true, header) ||
        !Get(origin_ + "/oauth/access_token", header)) {
        return false;
    }
    signer_.ReadTokenReply(reply_);
    return true;
}

bool TwitterClient::UpdateStatus(const std::string& statusUtf8) {
    if (handle_ == nullptr || statusUtf8.empty()) {
        return false;
    }
    PrepareRequest();
    const std::string url = origin_ + "/statuses/update.xml";
    const std::string body = "status=" + OAuthPercentEncode(statusUtf8);
    std::string header;
    signer_.BuildAuthorizationHeader(OAuthMethod::Post, url, body, false, header);
    HeaderList headers(nullptr, curl_slist_free_all);
    // When signing yields no header, neither Expect nor Authorization is added.
    if (!header.empty()) {
        // An empty "Expect:" keeps libcurl from sending "Expect: 100-continue".
        AppendHeader(headers, "Expect:");
        AppendHeader(headers, header);
    }
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // libcurl keeps its own copy of the body, so the transfer does not depend on the local string.
    curl_easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, body.c_str());
    return Perform(url, headers.get());
}
