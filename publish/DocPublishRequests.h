#pragma once
// The publishing service's requests and the reading of its replies, as pure functions.
// Parameters travel in header lines; each block ends with "\r\n\n".
#include <InetRequest.h>

#include <string>

// Values of one publish session, read from the replies. An element missing from a reply
// leaves its own name in the value, which the following requests then send.
struct PublishSession {
    std::u16string vkey = u"vkey";
    std::u16string uid = u"uid";
    std::u16string did = u"did";
};

// True when a value would end its header line early and add lines of its own.
bool HoldsLineBreak(const std::u16string& value);

// UTF-8 percent-encoding of one path segment: letters, digits, "-._~@" stay, everything
// else becomes "%XX"; a segment of dots only is encoded whole, so it never walks up.
std::u16string EncodePathSegment(const std::u16string& segment);

// Each fills verb, path and headers of a reset request; the host is the caller's.
void FillSignInRequest(InetRequest& request, const std::u16string& userId,
                       const std::u16string& password);
void FillCreateFileRequest(InetRequest& request, const PublishSession& session,
                           const std::u16string& uploadName, const std::u16string& localPath);
void FillPublishRequest(InetRequest& request, const PublishSession& session,
                        const std::u16string& fileIndex);
void FillFileInfoRequest(InetRequest& request, const PublishSession& session,
                         const std::u16string& fileIndex);

// The name the upload is stored under: the file name with its whole extension (however
// long), percent-encoded as UTF-8 with '+' for spaces. False when the path names no file.
bool UploadNameOfPath(const std::u16string& path, std::u16string& uploadName);

// The public address inside a file_url value: the text strictly between its last '[' and
// the first ']' (the brackets of a CDATA section). False when there is no such non-empty
// text.
bool PublicUrlOfFileUrl(const std::u16string& fileUrl, std::u16string& url);
