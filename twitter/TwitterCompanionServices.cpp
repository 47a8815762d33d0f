/*
 * Talks to Twitter's companion services outside the OAuth client: credential checks, Bitly link
 * shortening, and picture uploads to TwitPic and Twipl. Each call reads its service settings and
 * converts wide strings to ANSI, and any failed conversion gives -1. It then sends one request
 * over an InetConnection and takes the answer from the response text. The uploads sign a
 * verify-credentials request with the user's token and pass that signature to the picture service,
 * which checks it with Twitter. Each multipart body is assembled by AssembleUploadBody from text
 * placed before and after the picture file.
 */
#include "TwitterCompanionServices.h"

#include "CompanionServiceSettings.h"
#include "OAuthSigner.h"
#include "PictureUploadBody.h"
#include "TwitterSettings.h"

#include <InetConnection.h>
#include <TextConversion.h>
#include <TextEditing.h>
#include <UploadNaming.h>
#include <UrlEncoding.h>
#include <WebAddress.h>

namespace {

constexpr char kCredentialsXmlPath[] = "/1/account/verify_credentials.xml";
constexpr char kCredentialsJsonPath[] = "/1/account/verify_credentials.json";
constexpr char kUploadPath[] = "/2/upload.xml";
constexpr char kApplicationName[] = "TavOffice";
// OAuth Echo forwards only the parameter list of the signed header line.
constexpr size_t kAuthorizationPrefixLength = sizeof("Authorization: OAuth ") - 1;

struct TwitterApi {
    ServiceEndpoint endpoint;
    std::string scheme;
    std::string host;
};

// Both parts must convert, since the credentials request and the uploads build their URLs from the
// ANSI forms.
bool ReadTwitterApi(TwitterApi& api) {
    api.endpoint = ReadTwitterApiEndpoint();
    return WideToAnsi(api.endpoint.scheme, api.scheme) == 0 &&
           WideToAnsi(api.endpoint.host, api.host) == 0;
}

// Bitly ends its plain-text answer with a line break, which the short address keeps.
std::u16string_view WithoutLineEnd(std::u16string_view reply) {
    if (reply.ends_with(u'\n')) {
        reply.remove_suffix(reply.ends_with(u"\r\n") ? 2 : 1);
    }
    return reply;
}

// The "Authorization: OAuth ..." line of a GET of url, signed with the user's access token.
bool SignCredentialsRequest(const std::u16string& accessToken, const std::u16string& tokenSecret,
                            const std::string& url, std::string& header) {
    std::string token, secret;
    if (WideToAnsi(accessToken, token) != 0 || WideToAnsi(tokenSecret, secret) != 0) {
        return false;
    }
    // A fresh signer per request, carrying the application's consumer pair and the user's access
    // pair.
    OAuthSigner signer;
    signer.SetConsumerKey(TwitterConsumerKey());
    signer.SetConsumerSecret(TwitterConsumerSecret());
    signer.SetTokenKey(token);
    signer.SetTokenSecret(secret);
    return signer.BuildAuthorizationHeader(OAuthMethod::Get, url, "", false, header);
}

// File name and MIME type of the picture as the upload's form names them.
// The file name goes into a quoted part header as it stands: a quote or a control
// character (a line break above all) would end it and start header lines of the file's
// choosing, so such a name is refused.
bool FitsPartHeader(const std::string& name) {
    for (const char c : name) {
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool UploadNames(const std::u16string& path, std::string& fileName, std::string& mimeType) {
    std::u16string name, type;
    FileNameOfPath(path, name);
    // Both names must convert, although only Twipl sends the MIME type; TwitPic's part always says
    // application/octet-stream.
    MimeTypeForFile(path, type);
    return WideToAnsi(name, fileName) == 0 && WideToAnsi(type, mimeType) == 0 &&
           FitsPartHeader(fileName);
}

bool ReadOrigin(const ServiceEndpoint& endpoint, std::string& origin) {
    return WideToAnsi(endpoint.Origin(), origin) == 0;
}

// Sends a filled upload and replaces picturePath by the page address in the reply's
// `element`.
int SendUpload(InetRequestA& request, const char16_t* element, std::u16string& picturePath) {
    InetConnection connection;
    if (connection.Send(request) != 0) {
        return -1;
    }
    std::u16string pageUrl = element;
    // The page address goes into the post: only a plain web address may.
    if (ExtractTagValueA(pageUrl, request.response) != 0 || !tavbl::IsPlainWebAddress(pageUrl)) {
        return -1;
    }
    picturePath = pageUrl;
    return 0;
}

} // namespace

// Signs a GET of the XML verify-credentials URL with the access token and sends it. The profile
// address is Twitter's web origin plus "/@" plus the reply's screen_name element; a reply naming
// abc gives origin + "/@abc".
int VerifyTwitterCredentials(const std::u16string& accessToken, const std::u16string& tokenSecret,
                             std::u16string& profileUrl) {
    TwitterApi api;
    std::string authorization;
    InetRequest request;
    if (!ReadTwitterApi(api) ||
        !SignCredentialsRequest(accessToken, tokenSecret,
                                api.scheme + "://" + api.host + kCredentialsXmlPath,
                                authorization) ||
        AnsiToWide(authorization, request.headers) != 0) {
        return -1;
    }
    request.host = api.endpoint.Origin();
    // The request path must match the path in the signed URL, or the signature does not verify.
    request.path = u"/1/account/verify_credentials.xml";
    request.verb = u"GET";
    InetConnection connection;
    if (connection.Send(request) != 0) {
        return -1;
    }
    // ExtractTagValue takes the element name in and leaves the element's value in the same string.
    std::u16string screenName = u"screen_name";
    std::u16string webOrigin;
    if (ExtractTagValue(screenName, request.response) != 0 ||
        AnsiToWide(TwitterWebOrigin(), webOrigin) != 0) {
        return -1;
    }
    profileUrl = webOrigin + u"/@" + screenName;
    return 0;
}

int ShortenWithBitly(const std::u16string& longUrl, std::u16string& shortUrl) {
    if (longUrl.empty()) {
        return -1;
    }
    const BitlySettings bitly = ReadBitlySettings();
    std::u16string encoded = longUrl;
    // Percent-encoding keeps the long address's own ? and & inside the longUrl parameter.
    UrlEncodeWide(encoded);
    InetRequest request;
    request.host = bitly.endpoint.Origin();
    request.path = u"/v3/shorten?login=" + bitly.login + u"&apiKey=" + bitly.apiKey + u"&longUrl=" +
                   encoded + u"&format=txt";
    request.verb = u"GET";
    InetConnection connection;
    // Only an address is an answer: an empty one would silently drop the link, and anything
    // else (an error page, a broken reply) would go into the post in its place.
    if (connection.Send(request) != 0 ||
        !tavbl::IsPlainWebAddress(WithoutLineEnd(request.response))) {
        return -1;
    }
    shortUrl = request.response;
    return 0;
}

// The picture path sits between the token and its secret. It is read as a file and, on success,
// overwritten by the page address.
int UploadToTwitPic(const std::u16string& accessToken, std::u16string& picturePath,
                    const std::u16string& tokenSecret) {
    const PictureServiceSettings twitPic = ReadTwitPicSettings();
    TwitterApi api;
    std::string authorization, fileName, mimeType, apiKey, userName;
    InetRequestA request;
    if (!ReadTwitterApi(api)) {
        return -1;
    }
    // TwitPic gets the JSON credentials URL over https, whatever scheme the API settings hold. The
    // same URL is signed and named in X-Auth-Service-Provider so the service can repeat the signed
    // request.
    const std::string credentialsUrl = "https://" + api.host + kCredentialsJsonPath;
    if (!SignCredentialsRequest(accessToken, tokenSecret, credentialsUrl, authorization) ||
        !UploadNames(picturePath, fileName, mimeType) || WideToAnsi(twitPic.apiKey, apiKey) != 0 ||
        WideToAnsi(twitPic.userName, userName) != 0 ||
        !ReadOrigin(twitPic.endpoint, request.host)) {
        return -1;
    }
    request.path = kUploadPath;
    request.verb = "POST";
    // The signed line starts with "Authorization: ", so the last header reads
    // "X-Verify-Credentials-Authorization: OAuth ...".
    request.headers = std::string("Accept: text/*\r\n") +
                      "Content-Type:multipart/form-data; boundary=" + kUploadBoundary + "\r\n" +
                      "X-Auth-Service-Provider: " + credentialsUrl + "\r\n" +
                      "X-Verify-Credentials-" + authorization + "\r\n";
    // Text fields come first and the file's part header last, so the picture bytes follow it
    // directly; the message is sent empty.
    const std::string beforePicture =
        TextField("Filename", fileName) + TextField("key", apiKey) +
        TextField("username", userName) + TextField("source", kApplicationName) +
        TextField("message", "") + DelimiterLine() +
        "Content-Disposition: form-data; name=\"media\"; filename=\"" + fileName + "\";\r\n" +
        "Content-Type: application/octet-stream\r\n\r\n";
    // Closes the picture part and adds a submit field before the final boundary.
    const std::string afterPicture = "\r\n" + DelimiterLine() +
                                     "Content-Disposition: form-data; name=\"Upload\"\r\n\r\n" +
                                     "Submit Query\r\n\r\n--" + kUploadBoundary + "--";
    if (AssembleUploadBody(picturePath, beforePicture, afterPicture, request.body) != 0) {
        return -1;
    }
    return SendUpload(request, u"url", picturePath);
}

int UploadToTwipl(const std::u16string& accessToken, std::u16string& picturePath,
                  const std::u16string& tokenSecret) {
    const PictureServiceSettings twipl = ReadTwiplSettings();
    TwitterApi api;
    std::string authorization, fileName, mimeType, apiKey;
    InetRequestA request;
    if (!ReadTwitterApi(api)) {
        return -1;
    }
    // Twipl is checked against the XML credentials URL, again over https.
    const std::string credentialsUrl = "https://" + api.host + kCredentialsXmlPath;
    // The length check guards the substr below, which drops the "Authorization: OAuth " prefix.
    if (!SignCredentialsRequest(accessToken, tokenSecret, credentialsUrl, authorization) ||
        authorization.size() < kAuthorizationPrefixLength ||
        !UploadNames(picturePath, fileName, mimeType) || WideToAnsi(twipl.apiKey, apiKey) != 0 ||
        !ReadOrigin(twipl.endpoint, request.host)) {
        return -1;
    }
    request.path = kUploadPath;
    request.verb = "POST";
    // The realm uses the configured scheme, while the provider URL is always https.
    request.headers = std::string("Accept: text/*\r\n") +
                      "Content-Type:multipart/form-data; boundary=" + kUploadBoundary + "\r\n" +
                      "X-OAUTH-AUTHORIZATION: OAuth realm=\"" + api.scheme + "://" + api.host +
                      "/\"," + authorization.substr(kAuthorizationPrefixLength) + "\r\n" +
                      "X-OAUTH-SP-URL: " + credentialsUrl + "\r\n";
    const std::string beforePicture =
        TextField("key", apiKey) + TextField("message", "") + DelimiterLine() +
        "Content-Disposition: form-data; name=\"media1\"; filename=\"" + fileName + "\";\r\n" +
        "Content-Type:" + mimeType + "\r\n" + "Content-Transfer-Encoding: binary\r\n\r\n";
    // No fields follow the picture, only the closing boundary.
    const std::string afterPicture = std::string("\r\n--") + kUploadBoundary + "--";
    if (AssembleUploadBody(picturePath, beforePicture, afterPicture, request.body) != 0) {
        return -1;
    }
    // Twipl names the page address "mediaurl", TwitPic names it "url".
    return SendUpload(request, u"mediaurl", picturePath);
}
