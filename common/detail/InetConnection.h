#pragma once
// The synchronous request layer: a connection sends one request record at a time and
// fills its status and response. Blocking; meant for background jobs.
#include "HttpExchange.h"
#include "InetRequest.h"

#include <string>

class InetConnection {
public:
    // Takes the host of the following requests. 0, or -1 when the transfer library cannot
    // start.
    int Open(const std::u16string& host);
    int Open(const std::string& host);

    // 0 when the reply status is 200; -1 otherwise. A non-200 reply leaves its negated
    // status and the response untouched; a failure before any reply (refused, closed,
    // timed out, a field the locale charset cannot encode) leaves both untouched.
    int Send(InetRequest& request);
    int Send(InetRequestA& request);

private:
    int SendBytes(const std::string& verb, const std::string& path, const std::string& headers,
                  const std::string& body, const std::string& uploadFile, HttpExchange& exchange);

    std::string origin_;
};

// Streams a file as the request body through a private temporary copy ("sns" prefix in
// the temporary directory, mode 0600, gone when this returns). -1 when the copy cannot be
// made or read; a transfer failure shows in the status read that follows.
int SendFileBody(const std::u16string& path, HttpExchange* request);

// 200 and the body stored (when not empty) for a 200 reply; the negated status for any
// other reply; 0 when there is no reply.
int ReadResponse(HttpExchange* request, std::u16string& response);
int ReadResponse(HttpExchange* request, std::string& response);

// For clients that open their own exchange; a null request gives 0 / nothing.
int QueryStatusCode(const HttpExchange* request);
std::string ReadWholeBody(const HttpExchange* request);
