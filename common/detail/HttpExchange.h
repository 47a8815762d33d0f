#pragma once
// One HTTP exchange on libcurl: the request handle of the request layer, also opened
// directly by clients that build their own requests. Open, add headers, send (a body or a
// streamed file), then read the status and the reply. Transfer options come from the
// service settings (time-outs, trusted CA; proxy from the environment; no cookies); bytes
// sent and received go to the base library's progress report.
#include "CurlTransfer.h"
#include "ServiceSettings.h"

#include <curl/curl.h>

#include <cstdint>
#include <string>

class HttpExchange {
public:
    explicit HttpExchange(std::string userAgent);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // origin: "http://host[:port]", "https://host[:port]" or a bare "host[:port]" (https).
    // An empty verb means GET. false when the address is unusable.
    bool Open(const std::string& origin, const std::string& verb, const std::string& path);
    // CR LF separated "Name: value" lines, each sent unchanged; empty lines (such as the
    // "\n" of a block ending "\r\n\n") and lines without a colon are left out.
    void AddHeaders(const std::string& headerText);

    // Sends the request with this body (nothing for an empty body with GET); false when
    // no complete reply arrived (refused, closed, timed out, slower than the lowest speed,
    // or longer than the reply size limit of the settings).
    bool Send(const std::string& body);
    // The same with the body streamed: `head`, then `size` bytes of an open file read from
    // its start in reads of at most kFileReadBytes, then `tail`; false also when a read
    // fails or the file ends early (the body is then cut short, so no peer takes it whole).
    bool SendFile(int fd, uint64_t size, std::string head = {}, std::string tail = {});

    // One read fills libcurl's whole upload buffer, which SendFile sets to this size (its
    // default is 64 KiB): smaller pieces cost system calls and wake-ups of the connection
    // and change nothing on the wire (the body bytes and their length are the same).
    static constexpr size_t kFileReadBytes = 1024 * 1024;

    // The reply's status; 0 before a complete reply.
    int StatusCode() const { return completed_ ? static_cast<int>(status_) : 0; }
    // The status line's code once it arrived, even when the reply was cut short after it
    // (ReplyBody then holds what did arrive); 0 when none arrived, and when the reply was
    // cut for passing the size limit (no part of such a reply is an answer).
    int ReceivedStatus() const { return replyTooLong_ ? 0 : static_cast<int>(status_); }
    const std::string& ReplyBody() const { return reply_; }
    // The user cancelled the job while the exchange ran (Send returned false).
    bool Cancelled() const { return cancelled_; }
    // Reads made from the streamed file.
    unsigned FileReads() const { return fileReads_; }
    bool FileReadFailed() const { return fileReadFailed_; }

private:
    struct Header;
    static size_t ReceiveReply(char* data, size_t size, size_t count, void* self);
    static size_t ReadFile(char* buffer, size_t size, size_t count, void* self);
    bool Perform();

    std::string userAgent_;
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string url_;
    std::string verb_;
    bool gaveContentType_ = false;
    bool gaveAccept_ = false;
    bool gaveExpect_ = false;

    TransferSettings settings_{};
    std::string reply_;
    bool replyTooLong_ = false;
    long status_ = 0;
    bool completed_ = false;
    bool cancelled_ = false;
    uint64_t bodyBytes_ = 0;

    std::string head_;
    std::string tail_;
    uint64_t bodyOffset_ = 0;
    int fileFd_ = -1;
    uint64_t fileSize_ = 0;
    unsigned fileReads_ = 0;
    bool fileReadFailed_ = false;
    TransferProgress progress_;
};
