#include "TwitterServicesFixture.h"

#include <TwitterCompanionServices.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The boundary line, with its leading "--" and closing CRLF; every part in the expected bodies
// starts with it.
const std::string kDelimiter = "--1F7I6ZfNwEtH4K6J4Tnt87kv\r\n";

// Builds one multipart text part: boundary, a Content-Disposition naming the field, a blank line,
// the value and a closing CRLF.
std::string Field(const std::string& name, const std::string& value) {
    return kDelimiter + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
           "\r\n";
}

// The body must match byte for byte. That means five text fields in this order, then the file part
// with a ';' after the filename. An Upload field follows with an extra blank line, and the closing
// boundary comes last with no final CRLF.
std::string ExpectedTwitPicBody(const std::string& fileName, const std::string& picture) {
    return Field("Filename", fileName) + Field("key", kTwitPicApiKey) +
           Field("username", kTwitPicUserName) + Field("source", "TavOffice") +
           Field("message", "") + kDelimiter +
           "Content-Disposition: form-data; name=\"media\"; filename=\"" + fileName + "\";\r\n" +
           "Content-Type: application/octet-stream\r\n\r\n" + picture + "\r\n" + kDelimiter +
           "Content-Disposition: form-data; name=\"Upload\"\r\n\r\nSubmit Query\r\n\r\n"
           "--1F7I6ZfNwEtH4K6J4Tnt87kv--";
}

// Twipl sends only key and message before the file part. That part's Content-Type has no space
// after the colon and is followed by a binary transfer encoding; an empty mimeType leaves the
// header value empty.
std::string ExpectedTwiplBody(const std::string& fileName, const std::string& mimeType,
                              const std::string& picture) {
    return Field("key", kTwiplApiKey) + Field("message", "") + kDelimiter +
           "Content-Disposition: form-data; name=\"media1\"; filename=\"" + fileName + "\";\r\n" +
           "Content-Type:" + mimeType + "\r\nContent-Transfer-Encoding: binary\r\n\r\n" + picture +
           "\r\n--1F7I6ZfNwEtH4K6J4Tnt87kv--";
}

// The lines of `wanted` that occur among the raw header lines, in the order they occur.
std::vector<std::string> InOrder(const std::vector<std::string>& raw,
                                 const std::vector<std::string>& wanted) {
    // Keeping the raw order and dropping unwanted lines lets ElementsAre check both presence and
    // relative order; a wanted line that occurs twice is returned twice.
    std::vector<std::string> found;
    for (const std::string& line : raw) {
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) {
            found.push_back(line);
        }
    }
    return found;
}

std::string HeaderLine(const JournalEntry& entry, const std::string& prefix) {
    for (const std::string& line : entry.rawHeaders) {
        // rfind at position 0 only matches at the start, so this is a prefix test; the first match
        // wins and "" means no line matched.
        if (line.rfind(prefix, 0) == 0) {
            return line;
        }
    }
    return "";
}

// Bytes with every value, line breaks and the boundary's "--" among them.
std::string AwkwardBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // Because 7919 is odd, i*7919 mod 256 takes each byte value once in any 256 consecutive
        // positions, and the i/251 term shifts the pattern as i grows. For i = 1 the byte is 7919
        // & 0xFF = 239.
        bytes[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
    }
    return bytes;
}

class CompanionServicesTest : public TwitterServicesTest {
protected:
    std::string Origin() const { return Server().Origin(); }

    // The picture the services keep at a page address they answered with.
    std::string PictureAt(const std::u16string& pageUrl) const {
        const std::string url = Narrow(pageUrl);
        EXPECT_THAT(url, StartsWith(Origin() + "/pic/"));
        return Server().Control("GET", url.substr(Origin().size()), "");
    }
};

TEST_F(CompanionServicesTest, CredentialsCheckGivesThePageOfTheSignedUser) {
    std::u16string url;
    ASSERT_EQ(VerifyTwitterCredentials(Widen(kAccessToken), Widen(kTokenSecret), url), 0);
    EXPECT_EQ(url, Widen(Origin() + "/@abc"));

    JournalEntry request = LastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/1/account/verify_credentials.xml");
    EXPECT_THAT(HeaderLine(request, "Authorization:"),
                StartsWith("Authorization: OAuth oauth_consumer_key=\""));
}

TEST_F(CompanionServicesTest, CredentialsCheckFailuresLeaveTheUrl) {
    std::u16string url = u"unchanged";
    EXPECT_EQ(VerifyTwitterCredentials(Widen(kAccessToken), u"wrongsecret", url), -1);
    EXPECT_EQ(url, u"unchanged");

    // A 200 reply holding only a name element still fails, and url keeps its old value.
    Server().Fail(
        Answer("/1/account/verify_credentials.xml", 200, "<user><name>abc</name></user>"));
    EXPECT_EQ(VerifyTwitterCredentials(Widen(kAccessToken), Widen(kTokenSecret), url), -1);
    EXPECT_EQ(url, u"unchanged");
}

TEST_F(CompanionServicesTest, ShorteningSendsTheEncodedUrlAndTakesTheAnswer) {
    std::u16string shortUrl;
    ASSERT_EQ(ShortenWithBitly(u"x:/a b-c", shortUrl), 0);
    EXPECT_THAT(Narrow(shortUrl), StartsWith(Origin() + "/short/"));

    JournalEntry request = LastRequest();
    EXPECT_EQ(request.path, "/v3/shorten");
    // The long URL is percent-encoded with lowercase hex, ':' '/' and '-' are escaped, and a space
    // becomes '+': "x:/a b-c" turns into "x%3a%2fa+b%2dc".
    EXPECT_EQ(request.query, std::string("login=") + kBitlyLogin + "&apiKey=" + kBitlyApiKey +
                                 "&longUrl=x%3a%2fa+b%2dc&format=txt");
}

TEST_F(CompanionServicesTest, ShorteningFailuresLeaveTheOutput) {
    std::u16string shortUrl = u"unchanged";
    // An empty long URL is rejected before any request, as the empty journal shows.
    EXPECT_EQ(ShortenWithBitly(u"", shortUrl), -1);
    EXPECT_TRUE(Server().Journal().empty());

    Server().Fail(Answer("/v3/shorten", 500, "RATE_LIMIT_EXCEEDED"));
    EXPECT_EQ(ShortenWithBitly(u"http://example.com/long/address", shortUrl), -1);
    // A 200 without a body carries no address.
    Server().Fail(Broken("/v3/shorten", "empty"));
    EXPECT_EQ(ShortenWithBitly(u"http://example.com/long/address", shortUrl), -1);
    EXPECT_EQ(shortUrl, u"unchanged");
}

TEST_F(CompanionServicesTest, TwitPicReceivesTheEchoHeadersAndTheExactBody) {
    // Runs once with an empty picture and once with 300 bytes that include line breaks and
    // boundary-like bytes, to show the file part is copied unchanged.
    for (const std::string& picture : {std::string(), AwkwardBytes(300)}) {
        std::u16string path = WritePicture("photo.bmp", picture);
        ASSERT_EQ(UploadToTwitPic(Widen(kAccessToken), path, Widen(kTokenSecret)), 0);
        JournalEntry request = LastRequest();
        EXPECT_EQ(PictureAt(path), picture);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/2/upload.xml");
        // The echo header names the credentials URL with https and the server's host and port, not
        // the origin the request went to.
        const std::string credentialsUrl =
            "https://" + Server().HostPort() + "/1/account/verify_credentials.json";
        const std::string authorization =
            HeaderLine(request, "X-Verify-Credentials-Authorization: OAuth oauth_consumer_key=");
        EXPECT_THAT(InOrder(request.rawHeaders,
                            {"Accept: text/*",
                             "Content-Type:multipart/form-data; boundary=1F7I6ZfNwEtH4K6J4Tnt87kv",
                             "X-Auth-Service-Provider: " + credentialsUrl, authorization}),
                    ElementsAre("Accept: text/*", StartsWith("Content-Type:multipart"),
                                StartsWith("X-Auth-Service-Provider: "),
                                StartsWith("X-Verify-Credentials-Authorization: OAuth ")));
        EXPECT_EQ(request.body, ExpectedTwitPicBody("photo.bmp", picture));
    }
}

TEST_F(CompanionServicesTest, TwiplReceivesTheEchoHeadersAndTheExactBody) {
    struct Case {
        std::string fileName;
        std::string mimeType;
    };
    // The PNG case shows that an upper-case extension still gives image/png; the SVG case expects
    // an empty Content-Type value.
    for (const Case& c : {Case{"cat.PNG", "image/png"}, Case{"drawing.svg", ""}}) {
        const std::string picture = AwkwardBytes(300);
        std::u16string path = WritePicture(c.fileName, picture);
        ASSERT_EQ(UploadToTwipl(Widen(kAccessToken), path, Widen(kTokenSecret)), 0);
        JournalEntry request = LastRequest();
        EXPECT_EQ(PictureAt(path), picture);
        EXPECT_EQ(request.target, "/2/upload.xml");
        const std::string realm = "X-OAUTH-AUTHORIZATION: OAuth realm=\"" + Origin() + "/\",";
        const std::string authorization = HeaderLine(request, "X-OAUTH-AUTHORIZATION:");
        // The parameters follow the realm directly, without a space.
        EXPECT_THAT(authorization, StartsWith(realm + "oauth_consumer_key=\""));
        // Here the authorization header comes before the service provider URL, the reverse of the
        // TwitPic order.
        EXPECT_THAT(InOrder(request.rawHeaders,
                            {"Accept: text/*",
                             "Content-Type:multipart/form-data; boundary=1F7I6ZfNwEtH4K6J4Tnt87kv",
                             authorization,
                             "X-OAUTH-SP-URL: https://" + Server().HostPort() +
                                 "/1/account/verify_credentials.xml"}),
                    ElementsAre("Accept: text/*", StartsWith("Content-Type:multipart"),
                                StartsWith("X-OAUTH-AUTHORIZATION: "),
                                StartsWith("X-OAUTH-SP-URL: ")));
        EXPECT_EQ(request.body, ExpectedTwiplBody(c.fileName, c.mimeType, picture));
    }
}

TEST_F(CompanionServicesTest, LargePictureArrivesByteIdenticalAtBothServices) {
    // Ten million bytes; the check below uses EXPECT_TRUE on == so that a failure does not print
    // both strings.
    const std::string picture = AwkwardBytes(10'000'000);
    for (auto upload : {&UploadToTwitPic, &UploadToTwipl}) {
        std::u16string path = WritePicture("large.jpg", picture);
        ASSERT_EQ(upload(Widen(kAccessToken), path, Widen(kTokenSecret)), 0);
        EXPECT_TRUE(PictureAt(path) == picture);
    }
}

TEST_F(CompanionServicesTest, RejectedUploadsLeaveThePath) {
    for (auto upload : {&UploadToTwitPic, &UploadToTwipl}) {
        const std::u16string original = WritePicture("photo.png", "png bytes");
        std::u16string path = original;
        // Echo credentials that do not verify.
        EXPECT_EQ(upload(Widen(kAccessToken), path, u"wrongsecret"), -1);
        EXPECT_EQ(upload(u"unknown-token", path, Widen(kTokenSecret)), -1);
        EXPECT_EQ(path, original);
    }
    // Two rejected calls per uploader make four requests, so bad echo credentials are refused by
    // the server and not before sending.
    EXPECT_EQ(Server().Journal().size(), 4u);

    // A 200 reply without the page address, or with one that must not go into a post.
    for (const char* reply :
         {"<rsp/>",
          "<rsp><url>file:///etc/passwd</url><mediaurl>file:///etc/passwd</mediaurl></rsp>",
          "<rsp><url>http://p.test/a\r\nb</url><mediaurl>http://p.test/a\r\nb</mediaurl></rsp>",
          "<rsp><url>http://p.test/\xe2\x80\xaegpj.exe</url>"
          "<mediaurl>http://p.test/\xe2\x80\xaegpj.exe</mediaurl></rsp>"}) {
        // A count of 2 lets each injected reply serve both uploaders in the inner loop.
        Server().Fail(Answer("/2/upload.xml", 200, reply, 2));
        for (auto upload : {&UploadToTwitPic, &UploadToTwipl}) {
            std::u16string path = WritePicture("photo.png", "png bytes");
            const std::u16string original = path;
            EXPECT_EQ(upload(Widen(kAccessToken), path, Widen(kTokenSecret)), -1) << reply;
            EXPECT_EQ(path, original);
        }
    }
}

TEST_F(CompanionServicesTest, UnreadablePictureSendsNothing) {
    // A named pipe without a writer must not block the upload.
    const std::string pipe = Folder() + "/pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (auto upload : {&UploadToTwitPic, &UploadToTwipl}) {
        // A missing file, a directory, the FIFO and an empty path all fail as pictures; the empty
        // journal at the end shows that none of them sent a request.
        for (const std::u16string& original :
             {Widen(Folder() + "/missing.png"), Widen(Folder()), Widen(pipe), std::u16string()}) {
            std::u16string path = original;
            EXPECT_EQ(upload(Widen(kAccessToken), path, Widen(kTokenSecret)), -1);
            EXPECT_EQ(path, original);
        }
    }
    EXPECT_TRUE(Server().Journal().empty());
}

TEST_F(CompanionServicesTest, NamesThatWouldBreakThePartHeaderAreRefused) {
    for (auto upload : {&UploadToTwitPic, &UploadToTwipl}) {
        // Names with a quote, a newline or a carriage return would break the filename="..."
        // header, so both uploaders must refuse them before sending anything.
        for (const std::string& name : {std::string("pic\"\nX-Evil: 1.png"),
                                        std::string("pic\r.png"), std::string("a\"b.png")}) {
            const std::u16string original = WritePicture(name, "png bytes");
            std::u16string path = original;
            EXPECT_EQ(upload(Widen(kAccessToken), path, Widen(kTokenSecret)), -1) << name;
            EXPECT_EQ(path, original);
        }
    }
    EXPECT_TRUE(Server().Journal().empty());
}

} // namespace
