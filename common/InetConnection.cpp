/*
 * Turns a request record into one HTTP exchange. Send converts the record's wide fields to the
 * locale charset and Open stores the origin, starting libcurl once per process. SendBytes then
 * opens a fresh HttpExchange, adds the headers and either streams an upload file or sends the
 * body, and StoreResponse copies the outcome back. Status keeps one convention throughout: 200,
 * the negated status of any other reply, or 0 when no reply came. The free functions expose the
 * same steps to a caller holding its own exchange.
 */
#include "InetConnection.h"

#include "FileDescriptor.h"
#include "TemporaryFile.h"
#include "TextConversion.h"

#include <cstdlib>

namespace {

constexpr char kUserAgent[] = "SnsProcess";

// The private copy is unlinked as soon as it exists: it lives only while its descriptor
// is open, so it cannot outlive the call, not even a crash.
int StreamFileCopy(const std::string& path, HttpExchange* request) {
    if (request == nullptr) {
        return -1;
    }
    uint64_t size = 0;
    // The size comes from the copy, so the length announced to the peer matches the bytes that
    // will be read from it.
    const FileDescriptor copy(CopyToUnlinkedTemporaryFile(path, size));
    if (copy.Get() < 0) {
        return -1;
    }
    // A transfer failure is left to the status read that follows.
    return request->SendFile(copy.Get(), size) || !request->FileReadFailed() ? 0 : -1;
}

template <typename Response, typename Decode>
int ReadResponseInto(HttpExchange* request, Response& response, Decode decode) {
    // Example: a 404 reply gives -404 and leaves response unchanged; a 200 reply with an empty
    // body gives 200 and also leaves it unchanged.
    int status = QueryStatusCode(request);
    if (status == 0) {
        return 0;
    }
    if (status != 200) {
        return -status;
    }
    if (!request->ReplyBody().empty()) {
        decode(request->ReplyBody(), response);
    }
    return 200;
}

// A call that ended before a complete reply (a streamed PUT gets here too) leaves the
// request's status and response as they were.
template <typename Response>
int StoreResponse(HttpExchange& exchange, int& status, Response& response) {
    // read is 0 when no status came, so the record keeps its earlier status; a negated status is
    // stored but still reported as failure.
    const int read = ReadResponse(&exchange, response);
    if (read == 0) {
        return -1;
    }
    status = read;
    return read > 0 ? 0 : -1;
}

} // namespace

int InetConnection::Open(const std::u16string& host) {
    std::string bytes;
    // A host the locale charset cannot encode fails the call; an empty host converts to nothing
    // and is stored as empty.
    if (WideToAnsi(host, bytes) != 0) {
        return -1;
    }
    return Open(bytes);
}

int InetConnection::Open(const std::string& host) {
    // The function-local static runs curl_global_init exactly once per process, even with
    // concurrent callers; a failed start is remembered and fails every later Open.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!started) {
        return -1;
    }
    // Only the origin is kept here; HttpExchange::Open checks its form when a request is made.
    origin_ = host;
    return 0;
}

int InetConnection::SendBytes(const std::string& verb, const std::string& path,
                              const std::string& headers, const std::string& body,
                              const std::string& uploadFile, HttpExchange& exchange) {
    if (!exchange.Open(origin_, verb, path)) {
        return -1;
    }
    if (!headers.empty()) {
        exchange.AddHeaders(headers);
    }
    // A file is streamed only with PUT; for any other verb, or with no file name, the body string
    // is sent.
    if (verb == "PUT" && !uploadFile.empty()) {
        return StreamFileCopy(uploadFile, &exchange);
    }
    return exchange.Send(body) ? 0 : -1;
}

int InetConnection::Send(InetRequest& request) {
    std::string host, path, verb, headers, uploadFile;
    // Every text field must convert before anything is sent; a single field the locale charset
    // cannot encode fails the whole call and leaves the record untouched.
    if (WideToAnsi(request.host, host) != 0 || WideToAnsi(request.path, path) != 0 ||
        WideToAnsi(request.verb, verb) != 0 || WideToAnsi(request.headers, headers) != 0 ||
        WideToAnsi(request.uploadFile, uploadFile) != 0 || Open(host) != 0) {
        return -1;
    }
    // Each call uses its own exchange and so its own libcurl handle, released when the call
    // returns.
    HttpExchange exchange(kUserAgent);
    if (SendBytes(verb, path, headers, request.body, uploadFile, exchange) != 0) {
        return -1;
    }
    return StoreResponse(exchange, request.status, request.response);
}

int InetConnection::Send(InetRequestA& request) {
    if (Open(request.host) != 0) {
        return -1;
    }
    HttpExchange exchange(kUserAgent);
    if (SendBytes(request.verb, request.path, request.headers, request.body, request.uploadFile,
                  exchange) != 0) {
        return -1;
    }
    return StoreResponse(exchange, request.status, request.response);
}

int SendFileBody(const std::u16string& path, HttpExchange* request) {
    std::string bytes;
    // An empty path is refused here because converting it would succeed and yield no bytes.
    if (path.empty() || WideToAnsi(path, bytes) != 0) {
        return -1;
    }
    return StreamFileCopy(bytes, request);
}

int ReadResponse(HttpExchange* request, std::u16string& response) {
    return ReadResponseInto(request, response, [](const std::string& body, std::u16string& out) {
        AnsiToWide(body, out);
    });
}

int ReadResponse(HttpExchange* request, std::string& response) {
    return ReadResponseInto(request, response,
                            [](const std::string& body, std::string& out) { out = body; });
}

// A null exchange reads as no reply.
int QueryStatusCode(const HttpExchange* request) {
    return request != nullptr ? request->StatusCode() : 0;
}

std::string ReadWholeBody(const HttpExchange* request) {
    return request != nullptr ? request->ReplyBody() : std::string();
}
