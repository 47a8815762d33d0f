/*
 * Runs GraphClient's GetFields, PostFeed and PostPhoto against a local TLS test server that the
 * GraphApi service is pointed at. Each test gets a temporary config home and a per-process folder
 * for picture files. What reached the server is checked in two ways: the raw request from
 * server.Journal() and the multipart parts as the server itself parsed them, fetched through its
 * control endpoint by ReceivedPosts. SetState, Fail and FailNext steer the server's answers before
 * a call. Written service settings (host, receive time-out, trusted CA file) provoke the
 * connection failures.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GraphClient.h"
#include "ServiceSettingsWriter.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestText.h"

namespace {

using Fields = std::map<std::u16string, std::u16string>;

// The token the server knows; it appears verbatim in the expected query and bodies below.
const std::u16string kToken = u"EAAGstandinToken0123";

// A port on 127.0.0.1 that nobody listens on.
int ClosedPort() {
    // Binding to port 0 lets the kernel pick a free port, and getsockname reads it back. Closing
    // the socket then leaves that port with no listener, so a connection to it is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Takes 6 bits per base64 digit and emits a byte whenever 8 are held; '=' padding and any other
// character are skipped. Example: "TWE=" gives 18 bits, hence the bytes 'M' and 'a', with 2
// leftover bits dropped.
std::string Base64Decode(const std::string& text) {
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const size_t digit = digits.find(c);
        if (digit == std::string::npos) {
            continue;
        }
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((value >> bits) & 0xff);
        }
    }
    return bytes;
}

// One part of a posted body as the stand-in's own multipart parser saw it.
struct ReceivedPart {
    std::string name;
    std::string filename;
    // Header name/value pairs in the order the server listed them. The list is empty for a part
    // with none, like the closing part in the feed test.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string payload;
};

class GraphStandin : public ::testing::Test {
protected:
    // The server speaks TLS, and PointService makes the client's GraphApi requests go to it. The
    // picture folder name carries the process id and is removed again by the destructor.
    GraphStandin() : server({.tls = true}) {
        server.PointService(u"GraphApi");
        folder = std::filesystem::temp_directory_path() /
                 ("graph-client-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~GraphStandin() override { std::filesystem::remove_all(folder); }

    // The parts of every post, in order of arrival.
    std::vector<std::vector<ReceivedPart>> ReceivedPosts() const {
        Json::Value list;
        // The control endpoint answers with JSON: a list of posts, each with a "parts" array whose
        // payloads are base64. They are decoded here back to raw bytes so they can be compared
        // with what was sent.
        std::istringstream(server.Control("GET", "/standin/graph/posts", "")) >> list;
        std::vector<std::vector<ReceivedPart>> posts;
        for (const auto& post : list) {
            std::vector<ReceivedPart> parts;
            for (const auto& part : post["parts"]) {
                ReceivedPart received{part["name"].asString(),
                                      part["filename"].asString(),
                                      {},
                                      Base64Decode(part["payload_base64"].asString())};
                for (const auto& header : part["headers"]) {
                    received.headers.emplace_back(header[0].asString(), header[1].asString());
                }
                parts.push_back(received);
            }
            posts.push_back(parts);
        }
        return posts;
    }

    // Writes the bytes as a binary file in the test folder and returns its path widened to the
    // UTF-16 form the client takes.
    std::u16string WritePicture(const std::string& name, const std::string& bytes) const {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return Widen(path);
    }

    // The reply name is pasted unescaped into the JSON state, so it must hold no quote or
    // backslash. The names used below are plain identifiers.
    void FailNext(const std::string& reply) const {
        server.SetState(R"({"graph_fail_next": [")" + reply + R"("]})");
    }

    // Members are built in declaration order, so the config home exists before the server is
    // constructed and pointed at, and it is destroyed after the server.
    TempConfigHome home;
    StandinServer server;
    std::filesystem::path folder;
};

// The map iterates in key order, so "email" comes before "id" in the fields query whatever order
// the names were inserted in.
TEST_F(GraphStandin, GetFieldsAsksForTheNamesInAscendingOrderAndReadsThem) {
    Fields fields{{u"id", u""}, {u"email", u""}};
    const GraphResult result = GraphClient().GetFields(kToken, fields);
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(fields, (Fields{{u"email", u"tester@example.com"}, {u"id", u"100000000000001"}}));

    const JournalEntry request = server.Journal().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/me?fields=email,id&access_token=EAAGstandinToken0123");
    EXPECT_EQ(request.Header("User-Agent"), "WinHTTP Example/1.0");
    EXPECT_TRUE(request.body.empty());
}

TEST_F(GraphStandin, GetFieldsReportsNullDataForAFieldTheReplyLacks) {
    // graph_users maps a token to that user's fields. Token "no-mail" has only an id, so the reply
    // lacks email and the client fills it with Null_Data.
    server.SetState(R"({"graph_users": {"no-mail": {"id": "7"}}})");
    Fields fields{{u"id", u""}, {u"email", u""}};
    EXPECT_EQ(GraphClient().GetFields(u"no-mail", fields).code, kGraphSuccess);
    EXPECT_EQ(fields, (Fields{{u"email", u"Null_Data"}, {u"id", u"7"}}));
}

TEST_F(GraphStandin, TokenIsPercentEncodedSoItStaysOneQueryValue) {
    server.SetState(R"({"graph_users": {"a&b#c d=e": {"id": "8"}}})");
    Fields fields{{u"id", u""}};
    EXPECT_EQ(GraphClient().GetFields(u"a&b#c d=e", fields).code, kGraphSuccess);
    EXPECT_EQ(fields.at(u"id"), u"8");
    // Expected encoding: '&' becomes %26, '#' %23, ' ' '+', '=' %3d, so the token can neither end
    // its query value early nor start a fragment.
    EXPECT_EQ(server.Journal().back().query, "fields=id&access_token=a%26b%23c+d%3de");
}

TEST_F(GraphStandin, FeedPostSendsTheBodyByteForByte) {
    // The é takes two UTF-8 bytes, and the emoji is a surrogate pair that must become four bytes.
    // The body is then compared byte for byte, including the empty part before the closing
    // boundary.
    const GraphResult result = GraphClient().PostFeed(kToken, u"Caf\u00e9 \U0001F600 & more");
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(result.message, uR"({"id": "100000000000001_1"})");

    const JournalEntry request = server.Journal().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/me/feed");
    EXPECT_EQ(request.body, "--tavBoundary\r\n"
                            "Content-Disposition: form-data; name=\"access_token\"\r\n\r\n"
                            "EAAGstandinToken0123\r\n--tavBoundary\r\n"
                            "Content-Disposition: form-data; name=\"message\"\r\n\r\n"
                            "Caf\xc3\xa9 \xf0\x9f\x98\x80 & more\r\n--tavBoundary\r\n"
                            "\r\n--tavBoundary--");
    // Content-Length must equal the exact body size. No Expect header means the body goes with the
    // headers instead of waiting for a 100 Continue.
    EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));
    EXPECT_EQ(request.Header("User-Agent"), "WinHTTP Example/1.0");
    const std::vector<std::string>& lines = request.rawHeaders;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Accept: text/*"), lines.end());
    // Matched as the raw line with no space after the colon, so the header must be sent exactly in
    // this form.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Content-Type:multipart/form-data; boundary=tavBoundary"),
              lines.end());
    EXPECT_FALSE(request.HasHeader("Expect"));

    const auto posts = ReceivedPosts();
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].size(), 3u);
    EXPECT_EQ(posts[0][0].name, "access_token");
    EXPECT_EQ(posts[0][0].payload, "EAAGstandinToken0123");
    EXPECT_EQ(posts[0][1].name, "message");
    EXPECT_EQ(posts[0][1].payload, "Caf\xc3\xa9 \xf0\x9f\x98\x80 & more");
    // The closing empty part: no headers, no content.
    EXPECT_TRUE(posts[0][2].headers.empty());
    EXPECT_TRUE(posts[0][2].payload.empty());
}

TEST_F(GraphStandin, EmptyMessageStillSendsTheMessagePart) {
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"").code, kGraphSuccess);
    // An empty message still yields the message part, with empty content, before the closing empty
    // part.
    EXPECT_NE(server.Journal().back().body.find(
                  "name=\"message\"\r\n\r\n\r\n--tavBoundary\r\n\r\n--tavBoundary--"),
              std::string::npos);
    const auto posts = ReceivedPosts();
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].size(), 3u);
    EXPECT_EQ(posts[0][1].name, "message");
    EXPECT_EQ(posts[0][1].payload, "");
}

TEST_F(GraphStandin, PhotoPostSendsThePictureBytesUnchanged) {
    std::string picture;
    // 2048 bytes of i*37 mod 256. Since 37 is odd, each run of 256 covers every byte value, zero,
    // CR and LF included.
    for (int i = 0; i < 256 * 8; ++i) {
        picture += static_cast<char>(i * 37 % 256);
    }
    picture += "\r\n--tavBoundar\r\r\n\n"; // line breaks and a near boundary, kept as they are
    const std::u16string path = WritePicture("picture.png", picture);

    // The caption is two Hangul syllables of three UTF-8 bytes each. The picture goes in a fourth
    // part named by filename, after a "source" part holding the text imageFile.
    const GraphResult result = GraphClient().PostPhoto(kToken, path, u"\uD55C\uAD6D");
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(result.message, uR"({"id": "1", "post_id": "100000000000001_1"})");

    const JournalEntry request = server.Journal().back();
    EXPECT_EQ(request.path, "/me/photos");
    EXPECT_EQ(request.body, "--tavBoundary\r\n"
                            "Content-Disposition: form-data; name=\"access_token\"\r\n\r\n"
                            "EAAGstandinToken0123\r\n--tavBoundary\r\n"
                            "Content-Disposition: form-data; name=\"message\"\r\n\r\n"
                            "\xed\x95\x9c\xea\xb5\xad\r\n--tavBoundary\r\n"
                            "Content-Disposition: form-data; name=\"source\"\r\n\r\n"
                            "imageFile\r\n--tavBoundary\r\n"
                            "Content-Disposition: form-data; filename=\"imageFile\";\r\n"
                            "Content-Type: image\r\n"
                            "Content-Transfer-Encoding: binary\r\n\r\n" +
                                picture + "\r\n--tavBoundary--");

    const auto posts = ReceivedPosts();
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].size(), 4u);
    EXPECT_EQ(posts[0][2].name, "source");
    EXPECT_EQ(posts[0][2].payload, "imageFile");
    EXPECT_EQ(posts[0][3].filename, "imageFile");
    EXPECT_EQ(posts[0][3].payload, picture);
}

TEST_F(GraphStandin, UnreadablePictureGivesCodeOneWithoutAnyRequest) {
    std::filesystem::create_directory(folder / "a-folder");
    // A missing file, a directory and an empty path must all fail with kGraphPictureUnreadable
    // before any connection is made, hence the empty journal.
    for (const std::u16string& path : {Widen((folder / "missing.png").string()),
                                       Widen((folder / "a-folder").string()), std::u16string()}) {
        const GraphResult result = GraphClient().PostPhoto(kToken, path, u"text");
        EXPECT_EQ(result.code, kGraphPictureUnreadable);
        EXPECT_EQ(result.message, u"");
    }
    EXPECT_TRUE(server.Journal().empty());
}

TEST_F(GraphStandin, TextThatCannotBeEncodedIsNeverSentInAnotherForm) {
    // A lone high surrogate has no UTF-8 form. Every call must stop with kGraphNotSent and send
    // nothing, and GetFields must leave the map alone even when the bad text is a field name.
    const std::u16string lone(1, u'\xD800');
    const std::u16string picture = WritePicture("p.png", "picture");
    Fields fields{{lone, u"kept"}};
    const GraphResult results[] = {
        GraphClient().GetFields(kToken, fields),
        GraphClient().PostFeed(kToken, u"text " + lone),
        GraphClient().PostPhoto(kToken, picture, lone),
    };
    for (const GraphResult& result : results) {
        EXPECT_EQ(result.code, kGraphNotSent);
    }
    EXPECT_EQ(fields.at(lone), u"kept");
    EXPECT_TRUE(server.Journal().empty());
}

TEST_F(GraphStandin, EveryResultCodeFromARealReply) {
    const struct {
        std::string reply;
        int code;
        std::u16string message;
    } cases[] = {
        {"password_changed", kGraphPasswordChanged,
         u"Error validating access token: The session has been invalidated because the user "
         u"has changed the password."},
        {"session_mismatch", kGraphSessionMismatch,
         u"Error validating access token: Session does not match current stored session. This "
         u"may be because the user changed the password since the time the session was created "
         u"or Facebook has changed the session for security reasons."},
        {"duplicate_status", kGraphDuplicateStatus, u"(#506) Duplicate status message"},
        {"feed_limit", kGraphFeedLimit, u"(#341) Feed action request limit reached"},
        {"near_miss", kGraphOAuthError, u"(#506) Duplicate Status message"},
        {"other_type", kGraphRequestError, u"Unsupported post request."},
        {"not_json", kGraphRequestError, u""},
        {"server_error", kGraphUnexpectedStatus, u"Internal Server Error"},
        // The status arrived before the connection broke: read from what did arrive.
        {"cut_short", kGraphSuccess, uR"({"id": "1000_)"},
    };
    for (const auto& c : cases) {
        // Each case makes the server's next reply that canned failure. The post text is the case
        // name, so no two posts are identical.
        FailNext(c.reply);
        const GraphResult result = GraphClient().PostFeed(kToken, Widen(c.reply));
        EXPECT_EQ(result.code, c.code) << c.reply;
        EXPECT_EQ(result.message, c.message) << c.reply;
    }

    const GraphResult unknownToken = GraphClient().PostFeed(u"unknown", u"text");
    EXPECT_EQ(unknownToken.code, kGraphOAuthError);
    EXPECT_EQ(unknownToken.message, u"Invalid OAuth access token.");

    // Facebook's own rule: the same status twice in a row.
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"twice").code, kGraphSuccess);
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"twice").code, kGraphDuplicateStatus);
}

TEST_F(GraphStandin, FailedGetFieldsLeavesTheFields) {
    // A failed read must not touch the fields: "kept" survives a password_changed reply.
    FailNext("password_changed");
    Fields fields{{u"email", u"kept"}};
    EXPECT_EQ(GraphClient().GetFields(kToken, fields).code, kGraphPasswordChanged);
    EXPECT_EQ(fields.at(u"email"), u"kept");
}

TEST_F(GraphStandin, NoPeerGivesNotSentWithAnEmptyMessage) {
    // The host setting now names the closed port, so every call fails to connect. Each must give
    // kGraphNotSent with an empty message and leave the fields unchanged.
    WriteServiceString(u"GraphApiHost", u"127.0.0.1:" + Widen(std::to_string(ClosedPort())));
    const std::u16string picture = WritePicture("p.png", "picture");
    Fields fields{{u"id", u"kept"}};
    const GraphResult results[] = {
        GraphClient().GetFields(kToken, fields),
        GraphClient().PostFeed(kToken, u"text"),
        GraphClient().PostPhoto(kToken, picture, u"text"),
    };
    for (const GraphResult& result : results) {
        EXPECT_EQ(result.code, kGraphNotSent);
        EXPECT_EQ(result.message, u"");
    }
    EXPECT_EQ(fields.at(u"id"), u"kept");
}

TEST_F(GraphStandin, StalledPeerGivesNotSentAtTheReceiveTimeOut) {
    // With a 1 s receive time-out against a 20 s stall on every path, each call ends at the
    // time-out instead of getting an answer.
    WriteServiceDword(u"ReceiveTimeoutSeconds", 1);
    // The stand-in answers normally after 20 s: only the time-out ends the calls.
    server.Fail({.path = "*", .action = "stall", .count = -1, .seconds = 20, .body = ""});
    Fields fields{{u"id", u"kept"}};
    EXPECT_EQ(GraphClient().GetFields(kToken, fields).code, kGraphNotSent);
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"text").code, kGraphNotSent);
    EXPECT_EQ(fields.at(u"id"), u"kept");
}

TEST_F(GraphStandin, UntrustedPeerIsRefused) {
    // With the TrustedCaFile setting emptied, the server's certificate is refused. The post gives
    // kGraphNotSent and no request reaches the journal.
    WriteServiceString(u"TrustedCaFile", u"");
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"text").code, kGraphNotSent);
    EXPECT_TRUE(server.Journal().empty());
}

} // namespace
