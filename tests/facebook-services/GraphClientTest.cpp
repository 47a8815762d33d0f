/*
 * Exercises GraphClient against the fixture's Graph server, which journals every request and
 * splits the multipart posts it receives into parts. Each test reads back what was sent and
 * compares it with the GraphResult code and message the client returned. What was sent comes
 * either from the raw request line, headers and body in Server().Journal() or from the parsed
 * parts in ReceivedPosts(). Service settings written before a call point the host elsewhere,
 * shorten the receive time-out or empty the trusted CA file. FailNext names the failing reply the
 * server gives to the call that follows.
 */
#include "GraphClient.h"
#include "GraphServicesFixture.h"

#include <ClosedPort.h>
#include <ServiceSettingsWriter.h>
#include <TestText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class GraphClientTest : public GraphServicesTest {};

// The query lists the names in ascending order, email before id, not in the order the map was
// written. The GET carries no body.
TEST_F(GraphClientTest, GetFieldsAsksForTheNamesInAscendingOrderAndReadsThem) {
    Fields fields{{u"id", u""}, {u"email", u""}};
    const GraphResult result = GraphClient().GetFields(kToken, fields);
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(fields, (Fields{{u"email", u"tester@example.com"}, {u"id", u"100000000000001"}}));

    const JournalEntry request = Server().Journal().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/me?fields=email,id&access_token=EAAGstandinToken0123");
    EXPECT_EQ(request.Header("User-Agent"), "WinHTTP Example/1.0");
    EXPECT_TRUE(request.body.empty());
}

// A name the reply does not hold gets the value Null_Data, while the call itself still succeeds.
TEST_F(GraphClientTest, GetFieldsReportsNullDataForAFieldTheReplyLacks) {
    Server().SetState(R"({"graph_users": {"no-mail": {"id": "7"}}})");
    Fields fields{{u"id", u""}, {u"email", u""}};
    EXPECT_EQ(GraphClient().GetFields(u"no-mail", fields).code, kGraphSuccess);
    EXPECT_EQ(fields, (Fields{{u"email", u"Null_Data"}, {u"id", u"7"}}));
}

// Only marks that would split the query are percent-encoded: ampersand, hash and space become %26,
// %23 and %20. The bar, equals sign, hyphen, underscore and tilde pass as they are, so the server
// sees the token unchanged.
TEST_F(GraphClientTest, TokenArrivesAsOneQueryValueWithItsMarksAsTheyAre) {
    const std::u16string token = u"EAAG|a&b#c d=e-f_g~h";
    Server().SetState(R"({"graph_users": {"EAAG|a&b#c d=e-f_g~h": {"id": "8"}}})");
    Fields fields{{u"id", u""}};
    EXPECT_EQ(GraphClient().GetFields(token, fields).code, kGraphSuccess);
    EXPECT_EQ(fields.at(u"id"), u"8");
    EXPECT_EQ(Server().Journal().back().target,
              "/me?fields=id&access_token=EAAG|a%26b%23c%20d=e-f_g~h");
}

// The body is multipart with the fixed boundary tavBoundary. It holds the token part, the message
// part as UTF-8, then an empty closing part before the final boundary.
TEST_F(GraphClientTest, FeedPostSendsTheBodyByteForByte) {
    const GraphResult result = GraphClient().PostFeed(kToken, u"Caf\u00e9 \U0001F600 & more");
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(result.message, uR"({"id": "100000000000001_1"})");

    const JournalEntry request = Server().Journal().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/me/feed");
    EXPECT_EQ(request.body, "--tavBoundary\r\n"
                            "Content-Disposition: form-data; name=\"access_token\"\r\n\r\n"
                            "EAAGstandinToken0123\r\n--tavBoundary\r\n"
                            "Content-Disposition: form-data; name=\"message\"\r\n\r\n"
                            "Caf\xc3\xa9 \xf0\x9f\x98\x80 & more\r\n--tavBoundary\r\n"
                            "\r\n--tavBoundary--");
    EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));
    EXPECT_EQ(request.Header("User-Agent"), "WinHTTP Example/1.0");
    const std::vector<std::string>& lines = request.rawHeaders;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Accept: text/*"), lines.end());
    // The Content-Type line has no space after the colon, so it is looked for among the raw header
    // lines rather than through Header().
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Content-Type:multipart/form-data; boundary=tavBoundary"),
              lines.end());
    // Without an Expect header the server has no 100 Continue to send before the body.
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

// An empty message still yields a message part with empty content. The body therefore holds the
// part header, a blank line, an empty content line and then the closing part.
TEST_F(GraphClientTest, EmptyMessageStillSendsTheMessagePart) {
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"").code, kGraphSuccess);
    EXPECT_NE(Server().Journal().back().body.find(
                  "name=\"message\"\r\n\r\n\r\n--tavBoundary\r\n\r\n--tavBoundary--"),
              std::string::npos);
    const auto posts = ReceivedPosts();
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].size(), 3u);
    EXPECT_EQ(posts[0][1].name, "message");
    EXPECT_EQ(posts[0][1].payload, "");
}

TEST_F(GraphClientTest, PhotoPostSendsThePictureBytesUnchanged) {
    std::string picture;
    // i * 37 % 256 with 37 odd runs through all 256 byte values every 256 steps. The 2048 bytes
    // thus hold each value eight times, nulls, CR and LF included.
    for (int i = 0; i < 256 * 8; ++i) {
        picture += static_cast<char>(i * 37 % 256);
    }
    picture += "\r\n--tavBoundar\r\r\n\n"; // line breaks and a near boundary, kept as they are
    const std::u16string path = WritePicture("picture.png", picture);

    const GraphResult result = GraphClient().PostPhoto(kToken, path, u"\uD55C\uAD6D");
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(result.message, uR"({"id": "1", "post_id": "100000000000001_1"})");

    const JournalEntry request = Server().Journal().back();
    EXPECT_EQ(request.path, "/me/photos");
    // The photo body adds a source part naming imageFile and a file part with filename imageFile,
    // Content-Type image and binary transfer encoding, whose content is the file's bytes
    // untouched. Unlike the feed post, it ends right after the picture with no empty closing part.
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

// A missing file, a folder and an empty path each give kGraphPictureUnreadable with no message.
// The empty journal shows no request was made for any of them.
TEST_F(GraphClientTest, UnreadablePictureGivesCodeOneWithoutAnyRequest) {
    std::filesystem::create_directory(Folder() + "/a-folder");
    for (const std::u16string& path :
         {Widen(Folder() + "/missing.png"), Widen(Folder() + "/a-folder"), std::u16string()}) {
        const GraphResult result = GraphClient().PostPhoto(kToken, path, u"text");
        EXPECT_EQ(result.code, kGraphPictureUnreadable);
        EXPECT_EQ(result.message, u"");
    }
    EXPECT_TRUE(Server().Journal().empty());
}

// A lone high surrogate has no UTF-8 form, so each of the three calls returns kGraphNotSent
// instead of sending the text in some other form. Nothing reaches the server, and the fields map
// keeps its value.
TEST_F(GraphClientTest, TextThatCannotBeEncodedIsNeverSentInAnotherForm) {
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
    EXPECT_TRUE(Server().Journal().empty());
}

TEST_F(GraphClientTest, EveryResultCodeFromARealReply) {
    // Each case arms one failing reply and posts its name as the message. near_miss differs from
    // the duplicate-status text only by a capital S, so it falls back to kGraphOAuthError.
    // not_json is a request error with no message.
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
        FailNext(c.reply);
        const GraphResult result = GraphClient().PostFeed(kToken, Widen(c.reply));
        EXPECT_EQ(result.code, c.code) << c.reply;
        EXPECT_EQ(result.message, c.message) << c.reply;
    }

    // A token the server does not know gets the OAuth error code with the server's own message.
    const GraphResult unknownToken = GraphClient().PostFeed(u"unknown", u"text");
    EXPECT_EQ(unknownToken.code, kGraphOAuthError);
    EXPECT_EQ(unknownToken.message, u"Invalid OAuth access token.");

    // Facebook's own rule: the same status twice in a row.
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"twice").code, kGraphSuccess);
    // The first post succeeded, so the same text sent again right after is refused as a duplicate
    // status.
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"twice").code, kGraphDuplicateStatus);
}

// A failed read leaves the field values the caller passed in untouched.
TEST_F(GraphClientTest, FailedGetFieldsLeavesTheFields) {
    FailNext("password_changed");
    Fields fields{{u"email", u"kept"}};
    EXPECT_EQ(GraphClient().GetFields(kToken, fields).code, kGraphPasswordChanged);
    EXPECT_EQ(fields.at(u"email"), u"kept");
}

// With GraphApiHost set to the local port from ClosedPort, every call gives kGraphNotSent with an
// empty message, and the fields keep their value.
TEST_F(GraphClientTest, NoPeerGivesNotSentWithAnEmptyMessage) {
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

// With the receive time-out at 1 second and each request stalled for 20, both calls end at the
// time-out with kGraphNotSent, and the fields keep their value.
TEST_F(GraphClientTest, StalledPeerGivesNotSentAtTheReceiveTimeOut) {
    WriteServiceDword(u"ReceiveTimeoutSeconds", 1);
    // The stand-in answers normally after 20 s: only the time-out ends the calls.
    Server().Fail({.path = "*", .action = "stall", .count = -1, .seconds = 20, .body = ""});
    Fields fields{{u"id", u"kept"}};
    EXPECT_EQ(GraphClient().GetFields(kToken, fields).code, kGraphNotSent);
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"text").code, kGraphNotSent);
    EXPECT_EQ(fields.at(u"id"), u"kept");
}

// With TrustedCaFile emptied, the server is not accepted: the post gives kGraphNotSent, and no
// request appears in the journal.
TEST_F(GraphClientTest, UntrustedPeerIsRefused) {
    WriteServiceString(u"TrustedCaFile", u"");
    EXPECT_EQ(GraphClient().PostFeed(kToken, u"text").code, kGraphNotSent);
    EXPECT_TRUE(Server().Journal().empty());
}

} // namespace
