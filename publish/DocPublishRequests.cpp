/*
 * Builds the publishing service's requests as pure functions and reads values out of its replies.
 * Each Fill function sets the verb, path and header block of an InetRequest. Session values go in
 * as header lines, and the domain and uid also go in as percent-encoded path segments. Every
 * header block ends with the three-character terminator kBlockEnd.
 */
#include "DocPublishRequests.h"

#include <TextConversion.h>
#include <UploadNaming.h>
#include <UrlEncoding.h>

namespace {

constexpr char16_t kBlockEnd[] = u"\r\n\n";

// Decides, for one UTF-8 byte, whether it can stay unencoded. Any byte of a multi-byte character
// is 0x80 or above, so it fails every test and gets encoded.
bool StaysInSegment(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
           byte == '~' || byte == '@';
}

// Has no trailing line break, so each caller appends either further header lines or kBlockEnd.
std::u16string SessionHeaders(const PublishSession& session) {
    return u"domain:" + session.did + u"\r\nuid:" + session.uid + u"\r\nvkey:" + session.vkey;
}

// The path ends in a slash, so the next segment is appended directly after it.
std::u16string FilesPath(const PublishSession& session) {
    return u"/api/domain/" + EncodePathSegment(session.did) + u"/uid/" +
           EncodePathSegment(session.uid) + u"/files/m/";
}

} // namespace

// A value holding either CR or LF would split its header line; callers can use this to refuse such
// values before filling a request.
bool HoldsLineBreak(const std::u16string& value) {
    return value.find_first_of(u"\r\n") != std::u16string::npos;
}

std::u16string EncodePathSegment(const std::u16string& segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string bytes;
    // Text that cannot be encoded cannot be sent either: the request fails in the layer.
    WideToUtf8(segment, bytes);
    // Example: ".." gives "%2E%2E", while "a.b" keeps its dot. An empty segment is not dots-only
    // and encodes to an empty string.
    const bool dotsOnly = !bytes.empty() && bytes.find_first_not_of('.') == std::string::npos;
    std::u16string encoded;
    for (char byte : bytes) {
        // Example: "a b" becomes "a%20b", and "é" (UTF-8 C3 A9) becomes "%C3%A9".
        if (StaysInSegment(byte) && !dotsOnly) {
            encoded += static_cast<char16_t>(byte);
        } else {
            const auto value = static_cast<unsigned char>(byte);
            encoded += u'%';
            // The high nibble comes first, so byte 0x2E gives '2' and then 'E'.
            encoded += static_cast<char16_t>(kHex[value >> 4]);
            encoded += static_cast<char16_t>(kHex[value & 0xF]);
        }
    }
    return encoded;
}

void FillSignInRequest(InetRequest& request, const std::u16string& userId,
                       const std::u16string& password) {
    request.verb = u"POST";
    request.path = u"/api/" + EncodePathSegment(userId) + u"/signin";
    // The user id is encoded in the path but sent raw in the header. The password is sent raw in
    // the header.
    request.headers = u"userid:" + userId + u"\r\nuserpw:" + password + kBlockEnd;
}

void FillCreateFileRequest(InetRequest& request, const PublishSession& session,
                           const std::u16string& uploadName, const std::u16string& localPath) {
    request.verb = u"PUT";
    // The service's address really has the empty segment.
    request.path = FilesPath(session) + u"/createfile";
    // uploadName goes into the header as it was given. The file body comes from localPath through
    // uploadFile, not from the headers.
    request.headers = SessionHeaders(session) + u"\r\nname:" + uploadName + kBlockEnd;
    request.uploadFile = localPath;
}

void FillPublishRequest(InetRequest& request, const PublishSession& session,
                        const std::u16string& fileIndex) {
    request.verb = u"POST";
    request.path = u"/api/publish";
    // The file index is sent only as a header; the path is fixed.
    request.headers = SessionHeaders(session) + u"\r\nfileindex:" + fileIndex + kBlockEnd;
}

void FillFileInfoRequest(InetRequest& request, const PublishSession& session,
                         const std::u16string& fileIndex) {
    request.verb = u"GET";
    // Here the same file index is encoded into the path instead.
    request.path = FilesPath(session) + EncodePathSegment(fileIndex) + u"/info";
    request.headers = SessionHeaders(session) + kBlockEnd;
}

bool UploadNameOfPath(const std::u16string& path, std::u16string& uploadName) {
    std::u16string name;
    FileNameOfPath(path, name);
    // A nonzero result from UrlEncodeUtf8 gives false and leaves uploadName as it was.
    if (UrlEncodeUtf8(name) != 0) {
        return false;
    }
    uploadName = name;
    return true;
}

bool PublicUrlOfFileUrl(const std::u16string& fileUrl, std::u16string& url) {
    const size_t open = fileUrl.rfind(u'[');
    const size_t close = fileUrl.find(u']');
    // Example: "a[b]" gives open 1 and close 3, so the result is "b". For "[]", close equals open
    // + 1, so it is rejected. A ']' that comes before the last '[' is also rejected.
    if (open == std::u16string::npos || close == std::u16string::npos || close <= open + 1) {
        return false;
    }
    url = fileUrl.substr(open + 1, close - open - 1);
    return true;
}
