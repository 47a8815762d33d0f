/*
 * Drives one libcurl exchange per object. Open checks the origin and builds the URL on a handle it
 * creates once. AddHeaders collects the caller's header lines. Then Send (a body held in memory)
 * or SendFile (a file between two strings, pulled by ReadFile) sets the request kind and calls
 * Perform. Perform adds the header removals, applies the transfer settings read at that moment,
 * runs the transfer and records status, cancellation and completion, while ReceiveReply gathers
 * the reply within the size limit. Open must come first, since both sends fail while no handle
 * exists.
 */
#include "HttpExchange.h"

#include "CurlTransfer.h"
#include "RegularFile.h"

#include <TavBL.h>

#include <algorithm>
#include <strings.h>
#include <utility>

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    return strncasecmp(text.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

HttpExchange::HttpExchange(std::string userAgent) : userAgent_(std::move(userAgent)) {}

// The header list is freed only here, so it outlives every perform on the handle that points at
// it.
HttpExchange::~HttpExchange() {
    curl_slist_free_all(headers_);
    if (handle_ != nullptr) {
        curl_easy_cleanup(handle_);
    }
}

bool HttpExchange::Open(const std::string& origin, const std::string& verb,
                        const std::string& path) {
    std::string base = origin;
    if (origin.find("://") == std::string::npos) {
        base = "https://" + origin;
    } else if (!StartsWithNoCase(origin, "http://") && !StartsWithNoCase(origin, "https://")) {
        return false;
    }
    // Host and port only: a path, user name or blank here would send the request elsewhere.
    const size_t hostStart = base.find("://") + 3;
    if (hostStart == base.size() || base.find_first_of("/?#@ ", hostStart) != std::string::npos) {
        return false;
    }
    // The handle is created on the first successful Open and kept for later calls on the same
    // object.
    if (handle_ == nullptr && (handle_ = curl_easy_init()) == nullptr) {
        return false;
    }
    url_ = base + (path.empty() || path[0] != '/' ? "/" : "") + path;
    verb_ = verb.empty() ? "GET" : verb;
    return true;
}

void HttpExchange::AddHeaders(const std::string& headerText) {
    size_t start = 0;
    // Lines split at CR or at LF alone, so "A: 1\r\nB: 2" leaves an empty piece between CR and LF;
    // the check below drops it, as it drops lines with no colon or starting with one.
    while (start < headerText.size()) {
        size_t end = headerText.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = headerText.size();
        }
        std::string line = headerText.substr(start, end - start);
        start = end + 1;
        size_t colon = line.find(':');
        if (line.empty() || colon == std::string::npos || colon == 0) {
            continue;
        }
        // The prefixes include the colon, so "Accept-Language: x" does not count as an Accept
        // header; these flags tell Perform which removals to skip.
        gaveContentType_ |= StartsWithNoCase(line, "Content-Type:");
        gaveAccept_ |= StartsWithNoCase(line, "Accept:");
        gaveExpect_ |= StartsWithNoCase(line, "Expect:");
        // libcurl drops "Name:" with no value; "Name;" is its way to send it empty.
        if (IsBlank(line.substr(colon + 1))) {
            line = line.substr(0, colon) + ";";
        }
        headers_ = curl_slist_append(headers_, line.c_str());
    }
}

bool HttpExchange::Send(const std::string& body) {
    if (handle_ == nullptr) {
        return false;
    }
    // HEAD asks for no body and a bodyless GET stays a plain GET. Every other case posts the body
    // from memory and, for a verb other than POST, sends that verb instead, so GET with a body or
    // PUT of a string go this way too. libcurl keeps only the pointer given by CURLOPT_POSTFIELDS,
    // and it stays valid because Perform runs before Send returns.
    if (verb_ == "HEAD") {
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
    } else if (verb_ == "GET" && body.empty()) {
        curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(body.size()));
        // bodyBytes_ feeds the deadline in Perform: with the default settings a 1 MiB body gives
        // ceil(1048576 / 256) + 30 = 4126 seconds instead of 120.
        bodyBytes_ = body.size();
        if (verb_ != "POST") {
            curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, verb_.c_str());
        }
    }
    return Perform();
}

bool HttpExchange::SendFile(int fd, uint64_t size, std::string head, std::string tail) {
    if (handle_ == nullptr) {
        return false;
    }
    // The body is head, then size bytes read from fd, then tail; bodyOffset_ restarts at 0 so
    // ReadFile begins with the head.
    head_ = std::move(head);
    tail_ = std::move(tail);
    bodyOffset_ = 0;
    fileFd_ = fd;
    fileSize_ = size;
    bodyBytes_ = head_.size() + size + tail_.size();
    // CURLOPT_UPLOAD makes PUT the default verb, so only another verb needs CURLOPT_CUSTOMREQUEST;
    // the announced size is the total of all three parts.
    curl_easy_setopt(handle_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bodyBytes_));
    curl_easy_setopt(handle_, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(kFileReadBytes));
    curl_easy_setopt(handle_, CURLOPT_READFUNCTION, ReadFile);
    curl_easy_setopt(handle_, CURLOPT_READDATA, this);
    if (verb_ != "PUT") {
        curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, verb_.c_str());
    }
    // Perform already fails on the aborted read; fileReadFailed_ stays set so callers can tell
    // this case apart.
    return Perform() && !fileReadFailed_;
}

bool HttpExchange::Perform() {
    // Only what the caller asked for: no Accept, no default form type, no 100-continue.
    if (!gaveAccept_) {
        headers_ = curl_slist_append(headers_, "Accept:");
    }
    if (!gaveContentType_) {
        headers_ = curl_slist_append(headers_, "Content-Type:");
    }
    if (!gaveExpect_) {
        headers_ = curl_slist_append(headers_, "Expect:");
    }
    // Settings are read afresh for each perform, and before the transfer, because ReceiveReply
    // checks the reply limit against settings_ during it.
    settings_ = ReadTransferSettings();
    ApplyTransferSettings(handle_, settings_, progress_);
    // Replaces the bodyless deadline ApplyTransferSettings set: a 1000-byte body with the defaults
    // gives max(ceil(1000 / 256) + 30, 120) = 120 seconds.
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT, ExchangeDeadlineSeconds(settings_, bodyBytes_));
    curl_easy_setopt(handle_, CURLOPT_URL, url_.c_str());
    // The path goes out as given: libcurl does not collapse "/./" or "/../" segments.
    curl_easy_setopt(handle_, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(handle_, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, ReceiveReply);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);

    reply_.clear();
    replyTooLong_ = false;
    status_ = 0;
    // The progress counters restart for each transfer; ApplyTransferSettings already gave libcurl
    // the address of progress_, which stays the same.
    progress_ = {};
    const CURLcode result = curl_easy_perform(handle_);
    // A failed query leaves 0, so an exchange with no status line reads as having no status.
    if (curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status_) != CURLE_OK) {
        status_ = 0;
    }
    // A length announced above the limit ends the transfer before the body.
    replyTooLong_ |= result == CURLE_FILESIZE_EXCEEDED;
    // ReadFile's abort also ends with CURLE_ABORTED_BY_CALLBACK; only a pending cancel request
    // marks the exchange as cancelled.
    cancelled_ = result == CURLE_ABORTED_BY_CALLBACK && TransferCancelled();
    // Completion needs a clean libcurl result and a status line; any HTTP status, 404 included,
    // counts.
    completed_ = result == CURLE_OK && status_ > 0;
    return completed_;
}

size_t HttpExchange::ReceiveReply(char* data, size_t size, size_t count, void* self) {
    auto* exchange = static_cast<HttpExchange*>(self);
    // Returning less than the count offered makes libcurl end the transfer with a write error;
    // replyTooLong_ tells that case apart.
    if (!AppendWithinLimit(exchange->reply_, data, size * count, exchange->settings_)) {
        exchange->replyTooLong_ = true;
        return 0;
    }
    return size * count;
}

size_t HttpExchange::ReadFile(char* buffer, size_t size, size_t count, void* self) {
    auto* exchange = static_cast<HttpExchange*>(self);
    const size_t space = size * count;
    size_t filled = 0;
    // Copies what of `part` (starting at body offset `start`) is due and fits.
    const auto copyPart = [&](const std::string& part, uint64_t start) {
        // A part is copied only while bodyOffset_ lies inside it, so an empty head or tail is
        // skipped and each call resumes where the last one stopped.
        if (exchange->bodyOffset_ >= start && exchange->bodyOffset_ < start + part.size()) {
            const size_t from = static_cast<size_t>(exchange->bodyOffset_ - start);
            const size_t n = std::min(space - filled, part.size() - from);
            part.copy(buffer + filled, n, from);
            filled += n;
            exchange->bodyOffset_ += n;
        }
    };
    // Example: with a 100-byte head, a 5000-byte file, a 50-byte tail, 4096 bytes of space and
    // kFileReadBytes no smaller than that, the first call copies the head and file bytes 0 to
    // 3995. The second reads the last 1004 file bytes and then the tail, returning 1054. The third
    // returns 0, which ends the upload.
    const uint64_t fileStart = exchange->head_.size();
    const uint64_t fileEnd = fileStart + exchange->fileSize_;
    copyPart(exchange->head_, 0);
    while (filled < space && exchange->bodyOffset_ >= fileStart &&
           exchange->bodyOffset_ < fileEnd) {
        size_t want = std::min<uint64_t>(
            {HttpExchange::kFileReadBytes, space - filled, fileEnd - exchange->bodyOffset_});
        ++exchange->fileReads_;
        // A false result from ReadExactlyAt aborts the transfer and marks the read failure.
        if (!ReadExactlyAt(exchange->fileFd_, buffer + filled, want,
                           exchange->bodyOffset_ - fileStart)) {
            exchange->fileReadFailed_ = true;
            return CURL_READFUNC_ABORT;
        }
        filled += want;
        exchange->bodyOffset_ += want;
    }
    copyPart(exchange->tail_, fileEnd);
    return filled;
}
