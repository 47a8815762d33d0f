#pragma once
// Records of one HTTP exchange through InetConnection: the caller fills the request fields,
// Send fills status and response.
#include <cstdint>
#include <string>

struct InetRequest {
    std::u16string host;       // "[scheme://]host[:port]"; see ServiceEndpoint::Origin
    std::u16string path;       // path plus query, as sent on the request line
    std::u16string verb;       // empty means "GET"
    std::u16string headers;    // extra header lines, CR LF separated, added unchanged
    std::string body;          // sent unless a file is streamed
    std::u16string uploadFile; // streamed as the body, only with the verb "PUT"
    std::u16string response;   // body of a 200 reply, decoded from the locale charset
    int32_t status = 0;        // 200, the negated status of another reply, 0 before any

    // Clears everything but the body.
    void Reset();
};

// The same with byte strings; response keeps the reply's bytes unchanged.
struct InetRequestA {
    std::string host;
    std::string path;
    std::string verb;
    std::string headers;
    std::string body;
    std::string uploadFile;
    std::string response;
    int32_t status = 0;

    void Reset();
};
