#include "GraphClient.h"

#include "GraphReply.h"
#include "GraphRequest.h"

#include <FileDescriptor.h>
#include <HttpExchange.h>
#include <ServiceSettings.h>
#include <TextConversion.h>
#include <UploadBody.h>

#include <functional>
#include <utility>

namespace {

constexpr char kUserAgent[] = "WinHTTP Example/1.0";

// One request to the Graph host, sent by `send`; kGraphNotSent unless a reply's status
// arrived. A reply cut short after its status line is read from the bytes that did arrive.
GraphResult Exchange(const std::string& verb, const std::string& path, const std::string& headers,
                     const std::function<void(HttpExchange&)>& send) {
    std::string origin;
    if (WideToAnsi(ReadServiceEndpoint(u"GraphApi", u"graph.facebook.com").Origin(), origin) != 0) {
        return {};
    }
    HttpExchange exchange(kUserAgent);
    if (!exchange.Open(origin, verb, path)) {
        return {};
    }
    exchange.AddHeaders(headers);
    send(exchange);
    if (exchange.FileReadFailed()) {
        return {kGraphPictureUnreadable, u""};
    }
    if (exchange.ReceivedStatus() == 0) {
        return {};
    }
    return ReadResult(exchange.ReceivedStatus(), exchange.ReplyBody());
}

GraphResult Exchange(const std::string& verb, const std::string& path, const std::string& headers,
                     const std::string& body) {
    return Exchange(verb, path, headers, [&body](HttpExchange& exchange) { exchange.Send(body); });
}

} // namespace

GraphResult GraphClient::GetFields(const std::u16string& accessToken,
                                   std::map<std::u16string, std::u16string>& fields) {
    std::string path;
    if (!GraphFieldsPath(accessToken, fields, path)) {
        return {};
    }
    GraphResult result = Exchange("GET", path, "", "");
    if (result.code == kGraphSuccess) {
        ReadFields(NarrowUnits(result.message), fields);
    }
    return result;
}

GraphResult GraphClient::PostFeed(const std::u16string& accessToken,
                                  const std::u16string& message) {
    std::string body;
    if (!GraphFeedBody(accessToken, message, body)) {
        return {};
    }
    return Exchange("POST", "/me/feed", kGraphPostHeaders, body);
}

GraphResult GraphClient::PostPhoto(const std::u16string& accessToken,
                                   const std::u16string& picturePath,
                                   const std::u16string& message) {
    std::string beforePicture, afterPicture;
    if (!GraphPhotoParts(accessToken, message, beforePicture, afterPicture)) {
        return {};
    }
    // Streamed from the file, as a browser's form upload is: a body built in memory first
    // cost more CPU time than the whole transfer (fresh pages for every byte).
    uint64_t size = 0;
    const FileDescriptor picture(OpenUploadFile(picturePath, size));
    if (picture.Get() < 0) {
        return {kGraphPictureUnreadable, u""};
    }
    return Exchange("POST", "/me/photos", kGraphPostHeaders, [&](HttpExchange& exchange) {
        exchange.SendFile(picture.Get(), size, std::move(beforePicture), std::move(afterPicture));
    });
}
