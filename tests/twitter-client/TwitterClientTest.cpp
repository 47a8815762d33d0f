#include <gtest/gtest.h>

#include <json/json.h>

#include <sstream>
#include <string>
#include <vector>

#include "ClosedPort.h"
#include "ServiceSettingsWriter.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestText.h"
#include "TextConversion.h"
#include "TwitterClient.h"
#include "TwitterOperations.h"
#include "TwitterSettings.h"

namespace {

std::string Utf8(const std::u16string& text) {
    std::string bytes;
    // A non-zero result from WideToUtf8 marks the calling test failed; the bytes are returned
    // either way.
    EXPECT_EQ(WideToUtf8(text, bytes), 0);
    return bytes;
}

class TwitterStandin : public ::testing::Test {
protected:
    // home is declared before server, so it is constructed first and destroyed last.
    explicit TwitterStandin(StandinServer::Options options = {}) : server(options) {
        server.PointService(u"TwitterWeb");
    }

    // Request token, PIN from the authorise page: what the user would type.
    void StartAuthorization(std::u16string& token, std::u16string& secret, std::u16string& pin) {
        std::u16string url;
        ASSERT_EQ(TwitterRequestAuthorization(url, token, secret), 0);
        ASSERT_FALSE(token.empty());
        ASSERT_EQ(url, Widen(server.Origin()) + u"/oauth/authorize?oauth_token=" + token);
        const std::string page =
            server.Control("GET", NarrowUnits(url.substr(server.Origin().size())), "");
        // 6 is the length of "<code>"; the PIN is the text between it and "</code>".
        const std::size_t start = page.find("<code>") + 6;
        pin = Widen(page.substr(start, page.find("</code>") - start));
    }

    std::vector<std::string> PostedStatuses() const {
        Json::Value list;
        std::istringstream(server.Control("GET", "/standin/twitter/statuses", "")) >> list;
        std::vector<std::string> texts;
        for (const auto& item : list) {
            texts.push_back(item["text"].asString());
        }
        return texts;
    }

    TempConfigHome home;
    StandinServer server;
};

TEST_F(TwitterStandin, AuthorizesWithPinAndPostsStatusesThatArriveAsTyped) {
    std::u16string token, secret, pin;
    StartAuthorization(token, secret, pin);
    ASSERT_EQ(pin.size(), 7u);
    // On success TwitterCompleteAuthorization rewrites its arguments: pin becomes the screen name,
    // and token and secret become the access pair.
    ASSERT_EQ(TwitterCompleteAuthorization(pin, token, secret), 0);
    EXPECT_EQ(pin, u"tavtester"); // now the screen name
    EXPECT_EQ(token.rfind(u"1234567-", 0), 0u);
    EXPECT_FALSE(secret.empty());

    const std::u16string statuses[] = {
        u"a b",
        u"1 & 2 = 3",
        u"emoji \U0001F600 done",
        u"\uD55C\uAD6D\uC5B4 \uD2B8\uC717",
        u"+%~*'\"<>\\/?#",
        // Signed over a base string far beyond 4 KB.
        std::u16string(1500, u'\uD55C'),
    };
    for (const auto& status : statuses) {
        EXPECT_EQ(TwitterPostStatus(status, token, secret), 0);
    }
    std::vector<std::string> expected;
    for (const auto& status : statuses) {
        expected.push_back(Utf8(status));
    }
    // Each status must arrive as its UTF-8 bytes, reserved characters and all, in the order
    // posted.
    EXPECT_EQ(PostedStatuses(), expected);

    const std::vector<JournalEntry> journal = server.Journal();
    // The first journal entry is the request-token call; its header starts with
    // oauth_consumer_key, the first name in sorted order, and carries no oauth_callback.
    const JournalEntry& requestToken = journal.front();
    EXPECT_EQ(requestToken.method, "GET");
    EXPECT_EQ(requestToken.path, "/oauth/request_token");
    EXPECT_EQ(requestToken.Header("Authorization").rfind("OAuth oauth_consumer_key=", 0), 0u);
    EXPECT_EQ(requestToken.Header("Authorization").find("oauth_callback"), std::string::npos);
    const JournalEntry* firstStatus = nullptr;
    for (const auto& entry : journal) {
        if (entry.path == "/statuses/update.xml" && firstStatus == nullptr) {
            firstStatus = &entry;
        }
    }
    ASSERT_NE(firstStatus, nullptr);
    EXPECT_EQ(firstStatus->method, "POST");
    // The body is encoded once (space as %20) and sent as a form without an Expect header, and its
    // status parameter stays out of the Authorization line.
    EXPECT_EQ(firstStatus->body, "status=a%20b");
    EXPECT_FALSE(firstStatus->HasHeader("Expect"));
    EXPECT_EQ(firstStatus->Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(firstStatus->Header("Authorization").find("status"), std::string::npos);
}

TEST_F(TwitterStandin, RejectedStatusFails) {
    // An unknown token is answered 401.
    EXPECT_EQ(TwitterPostStatus(u"hello", u"unknown-token", u"secret"), -1);
    EXPECT_TRUE(PostedStatuses().empty());
    EXPECT_EQ(TwitterPostStatus(u"", u"unknown-token", u"secret"), -1);
}

// A reply whose body looks like an answer counts only with status 200, not with any 2xx.
TEST_F(TwitterStandin, StatusesOtherThan200FailEveryCallAndChangeNothing) {
    const std::string tokens = "oauth_token=A&oauth_token_secret=B&user_id=1&screen_name=C";
    // The loop covers an error, a redirect, a server error and two other 2xx codes; each time the
    // body names tokens and a screen name.
    for (const int status : {401, 302, 500, 201, 204}) {
        SCOPED_TRACE(status);
        StandinFailure answer = StandinFailure::Status("*", status, tokens);
        answer.count = -1;
        server.Fail(answer);
        // Every output starts from a known value, so the checks below prove that failed calls
        // leave it unchanged.
        std::u16string url = u"old", token = u"req", secret = u"reqsecret", pin = u"1234";
        EXPECT_EQ(TwitterRequestAuthorization(url, token, secret), -1);
        EXPECT_EQ(TwitterCompleteAuthorization(pin, token, secret), -1);
        EXPECT_EQ(TwitterPostStatus(u"status", token, secret), -1);
        EXPECT_EQ(url, u"old");
        EXPECT_EQ(pin, u"1234");
        EXPECT_EQ(token, u"req");
        EXPECT_EQ(secret, u"reqsecret");
        // Reset clears the configured failure before the next status is set up.
        server.Reset();
    }
}

TEST_F(TwitterStandin, ScreenNamesTwitterWouldNotFormAreRefused) {
    // The refused names carry repeated punctuation, CR LF, a space or non-ASCII bytes; Bob_99
    // below, made of letters, digits and an underscore, is accepted.
    for (const std::string& name : {std::string("bob;;;;;;;;;;;;1"), std::string("bob\r\n"),
                                    std::string("b b"), std::string("\xEB\xB0\xA5")}) {
        server.Fail(StandinFailure::Status(
            "/oauth/access_token", 200,
            "oauth_token=A&oauth_token_secret=B&user_id=1&screen_name=" + name));
        std::u16string pin = u"1234", token = u"req", secret = u"reqsecret";
        EXPECT_EQ(TwitterCompleteAuthorization(pin, token, secret), -1) << name;
        EXPECT_EQ(pin, u"1234");
        EXPECT_EQ(token, u"req");
    }
    server.Fail(
        StandinFailure::Status("/oauth/access_token", 200,
                               "oauth_token=A&oauth_token_secret=B&user_id=1&screen_name=Bob_99"));
    std::u16string pin = u"1234", token = u"req", secret = u"reqsecret";
    EXPECT_EQ(TwitterCompleteAuthorization(pin, token, secret), 0);
    EXPECT_EQ(pin, u"Bob_99");
}

TEST_F(TwitterStandin, OversizedOrTricklingRepliesFailWithinTheirLimits) {
    // Replies are capped at 64 KiB and receives time out after 2 s; the 1 MiB flood exceeds the
    // cap both when sized is true and when it is false.
    WriteServiceDword(u"MaxReplyBytes", 64 * 1024);
    WriteServiceDword(u"ReceiveTimeoutSeconds", 2);
    std::u16string url = u"old", token = u"tok", secret = u"sec";
    for (const bool sized : {true, false}) {
        server.Fail(StandinFailure::Flood("/oauth/request_token", 1 << 20, sized));
        EXPECT_EQ(TwitterRequestAuthorization(url, token, secret), -1) << sized;
    }
    // Two bytes a second: never a stall, far below the lowest speed.
    server.Fail(StandinFailure::Trickle("/oauth/request_token", std::string(400, 'x')));
    EXPECT_EQ(TwitterRequestAuthorization(url, token, secret), -1);
    EXPECT_EQ(url, u"old");
}

TEST_F(TwitterStandin, WrongPinFailsAndChangesNothing) {
    std::u16string token, secret, pin;
    StartAuthorization(token, secret, pin);
    // Picks a seven-digit PIN that is sure to differ: 0000000, unless that is the real one.
    std::u16string wrongPin = pin == u"0000000" ? u"1111111" : u"0000000";
    const std::u16string requestToken = token;
    const std::u16string requestSecret = secret;
    // Twitter answers 401 with an error element: a failure like any other status.
    EXPECT_EQ(TwitterCompleteAuthorization(wrongPin, token, secret), -1);
    EXPECT_EQ(token, requestToken);
    EXPECT_EQ(secret, requestSecret);
    EXPECT_NE(wrongPin, pin);
}

TEST_F(TwitterStandin, OddPinIsSignedAsSentAndAddsNoHeaderLine) {
    std::u16string token, secret, pin;
    StartAuthorization(token, secret, pin);
    // The client is built by hand so the verifier can be set directly to the PIN followed by a
    // space, a quote, CR LF and header text.
    TwitterClient client;
    OAuthSigner& signer = client.Signer();
    signer.SetConsumerKey(TwitterConsumerKey());
    signer.SetConsumerSecret(TwitterConsumerSecret());
    signer.SetTokenKey(NarrowUnits(token));
    signer.SetTokenSecret(NarrowUnits(secret));
    signer.SetVerifier(NarrowUnits(pin) + " \"\r\nInjected: yes");
    EXPECT_FALSE(client.FetchAccessToken()); // answered 401
    // The stand-in verified the signature and judged only the PIN.
    EXPECT_NE(client.Reply().find("Invalid oauth_verifier"), std::string::npos) << client.Reply();
    // The last journal entry is this access-token request; the absence of an Injected header shows
    // the verifier's line break never reached the request unencoded.
    EXPECT_FALSE(server.Journal().back().HasHeader("Injected"));
}

// A reply that names no tokens or no screen name would leave the request token as the
// account's token and an account without a name: no account.
TEST_F(TwitterStandin, AccessTokenRepliesAreJudgedByLengthErrorElementThenFields) {
    // Only a complete error element gives -2. Replies that are too short or unterminated, or that
    // lack a token, a secret or a non-empty screen name, give -1 and leave pin and token as they
    // were. The full reply sets pin to C and token to A.
    const struct {
        std::string reply;
        int result;
        std::u16string screenName;
        std::u16string token;
    } cases[] = {
        {"Bad", -1, u"1234", u"req"},
        {"123456789", -1, u"1234", u"req"},
        {"0123456789", -1, u"1234", u"req"},
        {"<error>x</error>", -2, u"1234", u"req"},
        {"<error>unterminated", -1, u"1234", u"req"},
        {"oauth_token=A&oauth_token_secret=B&user_id=1&screen_name=C", 0, u"C", u"A"},
        {"oauth_token=A&oauth_token_secret=B&user_id=1&screen_name=", -1, u"1234", u"req"},
        {"oauth_token=A&oauth_token_secret=B&user_id=1", -1, u"1234", u"req"},
        {"oauth_token=A&user_id=1&screen_name=C", -1, u"1234", u"req"},
        {"user_id=1&screen_name=C", -1, u"1234", u"req"},
    };
    for (const auto& c : cases) {
        // Each case replaces the answer on the access-token path with a 200 carrying the case's
        // reply.
        server.Fail({.path = "/oauth/access_token", .status = 200, .body = c.reply});
        std::u16string pin = u"1234", token = u"req", secret = u"reqsecret";
        EXPECT_EQ(TwitterCompleteAuthorization(pin, token, secret), c.result) << c.reply;
        EXPECT_EQ(pin, c.screenName) << c.reply;
        EXPECT_EQ(token, c.token) << c.reply;
    }
}

// Without a token and its secret the page could only show an error and no PIN could ever
// be confirmed.
TEST_F(TwitterStandin, RequestTokenReplyWithoutTokenAndSecretFails) {
    // The replies lack both fields, lack the secret, or give an empty token; each must fail with
    // url, token and secret untouched.
    for (const std::string reply :
         {"no token here", "oauth_token=A&", "oauth_token=&oauth_token_secret=B&"}) {
        server.Fail({.path = "/oauth/request_token", .status = 200, .body = reply});
        std::u16string url = u"old", token = u"old", secret = u"old";
        EXPECT_EQ(TwitterRequestAuthorization(url, token, secret), -1) << reply;
        EXPECT_EQ(url, u"old");
        EXPECT_EQ(token, u"old");
        EXPECT_EQ(secret, u"old");
    }
}

TEST_F(TwitterStandin, StalledPeerFailsEveryCallWithinTheReceiveTimeOut) {
    WriteServiceDword(u"ReceiveTimeoutSeconds", 1);
    // The stand-in answers normally after 15 s: only the time-out makes the calls fail.
    server.Fail({.path = "*", .action = "stall", .count = -1, .seconds = 15, .body = ""});
    std::u16string url = u"old", token = u"tok", secret = u"sec", pin = u"1234";
    EXPECT_EQ(TwitterRequestAuthorization(url, token, secret), -1);
    EXPECT_EQ(TwitterCompleteAuthorization(pin, token, secret), -1);
    EXPECT_EQ(TwitterPostStatus(u"status", token, secret), -1);
    EXPECT_EQ(url, u"old");
    EXPECT_EQ(pin, u"1234");
}

TEST_F(TwitterStandin, DeadPeerFailsEveryCall) {
    WriteServiceString(u"TwitterWebHost", u"127.0.0.1:" + Widen(std::to_string(ClosedPort())));
    std::u16string url = u"old", token = u"tok", secret = u"sec", pin = u"1234";
    EXPECT_EQ(TwitterRequestAuthorization(url, token, secret), -1);
    EXPECT_EQ(TwitterCompleteAuthorization(pin, token, secret), -1);
    EXPECT_EQ(TwitterPostStatus(u"status", token, secret), -1);
    EXPECT_EQ(url, u"old");
    EXPECT_EQ(token, u"tok");
}

class TwitterStandinTls : public TwitterStandin {
protected:
    TwitterStandinTls() : TwitterStandin({.tls = true}) {}
};

TEST_F(TwitterStandinTls, SignsTheHttpsAddressAndRefusesAnUntrustedPeer) {
    std::u16string token, secret, pin;
    StartAuthorization(token, secret, pin);
    EXPECT_EQ(TwitterCompleteAuthorization(pin, token, secret), 0);
    EXPECT_EQ(TwitterPostStatus(u"over https", token, secret), 0);
    EXPECT_EQ(PostedStatuses(), std::vector<std::string>{"over https"});

    WriteServiceString(u"TrustedCaFile", u"");
    std::u16string url;
    EXPECT_EQ(TwitterRequestAuthorization(url, token, secret), -1);
}

} // namespace
