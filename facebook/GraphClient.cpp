#include "GraphClient.h"

#include "GraphReply.h"
#include "GraphRequest.h"

#include <HttpExchange.h>
#include <ServiceSettings.h>
#include <TextConversion.h>
#include <UploadBody.h>

namespace {

constexpr char kUserAgent[] = "WinHTTP Example/1.0";

// One request to the Graph host; kGraphNotSent unless a reply's status arrived. A reply cut
// short after its status line is read from the bytes that did arrive.
GraphResult Exchange(const std::string& verb, const std::string& path, const std::string& headers,
                     const std::string& body) {
    std::string origin;
    if (WideToAnsi(ReadServiceEndpoint(u"GraphApi", u"graph.facebook.com").Origin(), origin) != 0) {
        return {};
    }
    HttpExchange exchange(kUserAgent);
    if (!exchange.Open(origin, verb, path)) {
        return {};
    }
    exchange.AddHeaders(headers);
    exchange.Send(body);
    if (exchange.ReceivedStatus() == 0) {
        return {};
    }
    return ReadResult(exchange.ReceivedStatus(), exchange.ReplyBody());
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
    std::string beforePicture, afterPicture, body;
    if (!GraphPhotoParts(accessToken, message, beforePicture, afterPicture)) {
        return {};
    }
    // The picture is read whole before any connection, and held once: in the body.
    if (AssembleUploadBody(picturePath, beforePicture, afterPicture, body) != 0) {
        return {kGraphPictureUnreadable, u""};
    }
    return Exchange("POST", "/me/photos", kGraphPostHeaders, body);
}
