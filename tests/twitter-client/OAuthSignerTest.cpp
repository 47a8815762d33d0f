/*
 * Tests the OAuth signer that builds Authorization header lines and reads token replies, plus the
 * nonce maker. Helpers parse a built header back into name/value items, then recompute the
 * expected signature from those same items, the body parameters and a signing key, so each check
 * ties the header's nonce, timestamp and token to the signature it carries. The fixture gives
 * every test a fresh signer with consumer key and secret already set; token, secret and verifier
 * are set per test before BuildAuthorizationHeader.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "OAuthNonce.h"
#include "OAuthSigner.h"

namespace {

using HeaderItems = std::vector<std::pair<std::string, std::string>>;

const std::string kPrefix = "Authorization: OAuth ";

// Splits name="value" items of a header line, keeping their order.
HeaderItems ParseHeader(const std::string& header) {
    // rfind with position 0 can only match at the start, so this checks that the header begins
    // with the prefix.
    EXPECT_EQ(header.rfind(kPrefix, 0), 0u) << header;
    HeaderItems items;
    std::size_t start = kPrefix.size();
    // Items are split at each comma, with no space expected after it; this works because the
    // signer percent-encodes values, so a comma inside a value arrives as %2C.
    while (start < header.size()) {
        std::size_t end = header.find(',', start);
        if (end == std::string::npos) {
            end = header.size();
        }
        const std::string item = header.substr(start, end - start);
        const std::size_t equals = item.find('=');
        EXPECT_EQ(item.substr(equals, 2), "=\"") << item;
        EXPECT_EQ(item.back(), '"') << item;
        // The value skips '="' and drops the closing quote: for a="bc", equals is 1, the value
        // starts at 3 and has 6 - 1 - 3 = 2 characters.
        items.emplace_back(item.substr(0, equals),
                           item.substr(equals + 2, item.size() - equals - 3));
        start = end + 1;
    }
    return items;
}

std::vector<std::string> Names(const HeaderItems& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
        names.push_back(item.first);
    }
    return names;
}

// The signature that the header's own parameters (plus the body parameter) call for.
std::string ExpectedSignature(const HeaderItems& items, OAuthMethod method, const std::string& url,
                              const OAuthParameters& body, const std::string& key) {
    // Body parameters go in first and header items are assigned by name over them, leaving out
    // oauth_signature itself; values are used as the header shows them, so an encoded value is
    // signed in its encoded form.
    OAuthParameters signedParameters = body;
    for (const auto& [name, value] : items) {
        if (name != "oauth_signature") {
            signedParameters[name] = value;
        }
    }
    return OAuthPercentEncode(
        OAuthHmacSha1Base64(key, OAuthSignatureBaseString(method, url, signedParameters)));
}

std::string ValueOf(const HeaderItems& items, const std::string& name) {
    for (const auto& item : items) {
        if (item.first == name) {
            return item.second;
        }
    }
    // A marker that no expected value uses, so an absent item fails the comparison instead of
    // matching an empty string.
    return "<missing>";
}

// Each test gets a fresh fixture, so settings made in one test never reach another; header
// receives the built line.
class OAuthSignerHeader : public ::testing::Test {
protected:
    OAuthSignerHeader() {
        signer.SetConsumerKey("ConsumerKey0123456789");
        signer.SetConsumerSecret("ConsumerSecret");
    }
    OAuthSigner signer;
    std::string header;
};

TEST_F(OAuthSignerHeader, RequestTokenCallCarriesNoTokenAndIsSignedWithConsumerSecretAmpersand) {
    const std::string url = "https://twitter.example/oauth/request_token";
    signer.SetVerifier("1234"); // ignored without withVerifier
    ASSERT_TRUE(signer.BuildAuthorizationHeader(OAuthMethod::Get, url, "", false, header));
    const HeaderItems items = ParseHeader(header);
    // Names must come in exactly this byte-wise sorted order; no oauth_token item appears because
    // no token key was set.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"oauth_consumer_key", "oauth_nonce",
                                                      "oauth_signature", "oauth_signature_method",
                                                      "oauth_timestamp", "oauth_version"}));
    EXPECT_EQ(ValueOf(items, "oauth_consumer_key"), "ConsumerKey0123456789");
    EXPECT_EQ(ValueOf(items, "oauth_signature_method"), "HMAC-SHA1");
    EXPECT_EQ(ValueOf(items, "oauth_version"), "1.0");
    // With no token secret, the key is the consumer secret followed by a lone '&'.
    EXPECT_EQ(ValueOf(items, "oauth_signature"),
              ExpectedSignature(items, OAuthMethod::Get, url, {}, "ConsumerSecret&"));
}

TEST_F(OAuthSignerHeader, AccessTokenCallCarriesRequestTokenAndPinAsTyped) {
    const std::string url = "https://twitter.example/oauth/access_token";
    signer.SetTokenKey("request-token");
    signer.SetTokenSecret("requestSecret");
    signer.SetVerifier("0071234");
    ASSERT_TRUE(signer.BuildAuthorizationHeader(OAuthMethod::Get, url, "", true, header));
    const HeaderItems items = ParseHeader(header);
    EXPECT_EQ(Names(items),
              (std::vector<std::string>{"oauth_consumer_key", "oauth_nonce", "oauth_signature",
                                        "oauth_signature_method", "oauth_timestamp", "oauth_token",
                                        "oauth_verifier", "oauth_version"}));
    EXPECT_EQ(ValueOf(items, "oauth_token"), "request-token");
    // The PIN keeps its leading zeros: it is passed on as typed, not read as a number.
    EXPECT_EQ(ValueOf(items, "oauth_verifier"), "0071234");
    EXPECT_EQ(ValueOf(items, "oauth_signature"),
              ExpectedSignature(items, OAuthMethod::Get, url, {}, "ConsumerSecret&requestSecret"));
}

TEST_F(OAuthSignerHeader, TypedOrReceivedValuesCannotBreakTheHeaderLine) {
    const std::string url = "https://twitter.example/oauth/access_token";
    signer.SetTokenKey("tok\r\nInjected: yes");
    signer.SetTokenSecret("requestSecret");
    signer.SetVerifier("12 34\",x=\"5");
    ASSERT_TRUE(signer.BuildAuthorizationHeader(OAuthMethod::Get, url, "", true, header));
    // CR LF in the token, and the quote, comma and equals sign in the verifier, come out as
    // %0D%0A, %22, %2C and %3D, so the line stays whole and ParseHeader still finds only the real
    // items.
    EXPECT_EQ(header.find_first_of("\r\n"), std::string::npos) << header;
    const HeaderItems items = ParseHeader(header);
    EXPECT_EQ(ValueOf(items, "oauth_token"), "tok%0D%0AInjected%3A%20yes");
    EXPECT_EQ(ValueOf(items, "oauth_verifier"), "12%2034%22%2Cx%3D%225");
    EXPECT_EQ(ValueOf(items, "oauth_signature"),
              ExpectedSignature(items, OAuthMethod::Get, url, {}, "ConsumerSecret&requestSecret"));
}

TEST_F(OAuthSignerHeader, EmptyVerifierIsLeftOutEvenWhenAskedFor) {
    signer.SetTokenKey("request-token");
    ASSERT_TRUE(signer.BuildAuthorizationHeader(OAuthMethod::Get, "https://h/a", "", true, header));
    EXPECT_EQ(header.find("oauth_verifier"), std::string::npos) << header;
}

TEST_F(OAuthSignerHeader, StatusCallSignsTheBodyButLeavesItOutOfTheHeader) {
    const std::string url = "https://twitter.example/statuses/update.xml";
    signer.SetTokenKey("access-token");
    signer.SetTokenSecret("accessSecret");
    ASSERT_TRUE(
        signer.BuildAuthorizationHeader(OAuthMethod::Post, url, "status=a%20b%3Dc", false, header));
    const HeaderItems items = ParseHeader(header);
    EXPECT_EQ(Names(items),
              (std::vector<std::string>{"oauth_consumer_key", "oauth_nonce", "oauth_signature",
                                        "oauth_signature_method", "oauth_timestamp", "oauth_token",
                                        "oauth_version"}));
    // The body's status pair is signed with its value as sent, already encoded, yet only the
    // oauth_ items appear in the header.
    EXPECT_EQ(ValueOf(items, "oauth_signature"),
              ExpectedSignature(items, OAuthMethod::Post, url, {{"status", "a%20b%3Dc"}},
                                "ConsumerSecret&accessSecret"));
}

TEST_F(OAuthSignerHeader, BodyWithoutEqualsSignIsNotSigned) {
    const std::string url = "https://h/statuses/update.xml";
    ASSERT_TRUE(signer.BuildAuthorizationHeader(OAuthMethod::Post, url, "status", false, header));
    const HeaderItems items = ParseHeader(header);
    // A body with no '=' adds no parameter, so the signature matches one made with an empty body.
    EXPECT_EQ(ValueOf(items, "oauth_signature"),
              ExpectedSignature(items, OAuthMethod::Post, url, {}, "ConsumerSecret&"));
}

TEST_F(OAuthSignerHeader, UnknownMethodGivesAHeaderWithoutSignature) {
    // Method value 7 is none of the named ones; the call still reports success, but the header
    // carries no signature item.
    ASSERT_TRUE(signer.BuildAuthorizationHeader(static_cast<OAuthMethod>(7), "https://h/a", "",
                                                false, header));
    EXPECT_EQ(header.find("oauth_signature="), std::string::npos) << header;
}

TEST_F(OAuthSignerHeader, HeaderCarriesTheSignedNonceAndTimestampAndNeverRepeatsANonce) {
    std::set<std::string> nonces;
    // 200 headers built in a row must all carry distinct nonces; GetNonce and GetTimestamp report
    // the values of the latest build.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(
            signer.BuildAuthorizationHeader(OAuthMethod::Get, "https://h/a", "", false, header));
        const HeaderItems items = ParseHeader(header);
        EXPECT_EQ(ValueOf(items, "oauth_nonce"), signer.GetNonce());
        EXPECT_EQ(ValueOf(items, "oauth_timestamp"), signer.GetTimestamp());
        EXPECT_EQ(ValueOf(items, "oauth_signature"),
                  ExpectedSignature(items, OAuthMethod::Get, "https://h/a", {}, "ConsumerSecret&"));
        EXPECT_TRUE(nonces.insert(signer.GetNonce()).second) << signer.GetNonce();
    }
}

TEST(OAuthNonce, IsTheSecondFollowedByOneToThreeHexDigitsUniqueWithinTheSecond) {
    // The nonce is the second in decimal followed by a counter in lower-case hex with no leading
    // zero; values stay below 1000, so the longest suffix is 3e7, for 999.
    const std::int64_t second = 1781234567;
    const std::string digits = "1781234567";
    std::set<std::string> nonces;
    std::string previous;
    for (int i = 0; i < 1001; ++i) {
        const std::string nonce = MakeOAuthNonce(second);
        ASSERT_EQ(nonce.rfind(digits, 0), 0u) << nonce;
        const std::string suffix = nonce.substr(digits.size());
        ASSERT_GE(suffix.size(), 1u);
        ASSERT_LE(suffix.size(), 3u);
        ASSERT_EQ(suffix.find_first_not_of("0123456789abcdef"), std::string::npos) << nonce;
        ASSERT_TRUE(suffix.size() == 1 || suffix[0] != '0') << nonce;
        ASSERT_LT(std::stoi(suffix, nullptr, 16), 1000) << nonce;
        // The 1001st call may reuse an earlier nonce, but it must still differ from the one just
        // before it.
        ASSERT_NE(nonce, previous);
        if (i < 1000) {
            // All thousand numbers are used before any repeats.
            ASSERT_TRUE(nonces.insert(nonce).second) << nonce;
        }
        previous = nonce;
    }
}

// Starting from T0, S0 and N0, ReadTokenReply returns true for each reply and changes only the
// fields it finds, taking values raw without decoding. In the third case the first match for
// oauth_token is the start of oauth_token_secret; the value begins one character after the name
// and runs to '&', giving secret=B. A screen_name value runs to the end of the reply, '&' and line
// break included.
TEST(OAuthSignerReply, ReadsFirstOccurrencesAsTheyStand) {
    const struct {
        std::string reply;
        std::string tokenKey;
        std::string tokenSecret;
        std::string screenName;
    } cases[] = {
        {"oauth_token=A&oauth_token_secret=B&user_id=7&screen_name=C", "A", "B", "C"},
        {"oauth_token=A", "T0", "S0", "N0"},
        {"oauth_token_secret=B&oauth_token=A&", "secret=B", "B", "N0"},
        {"", "T0", "S0", "N0"},
        {"<error>Invalid oauth_verifier</error>", "T0", "S0", "N0"},
        {"oauth_token=a%20b&oauth_token_secret=c+d&screen_name=x&y\n", "a%20b", "c+d", "x&y\n"},
        {"oauth_token=A&screen_name=", "A", "S0", ""},
        {"oauth_token", "T0", "S0", "N0"},
    };
    for (const auto& c : cases) {
        OAuthSigner signer;
        signer.SetTokenKey("T0");
        signer.SetTokenSecret("S0");
        signer.SetScreenName("N0");
        EXPECT_TRUE(signer.ReadTokenReply(c.reply));
        EXPECT_EQ(signer.GetTokenKey(), c.tokenKey) << c.reply;
        EXPECT_EQ(signer.GetTokenSecret(), c.tokenSecret) << c.reply;
        EXPECT_EQ(signer.GetScreenName(), c.screenName) << c.reply;
    }
}

} // namespace
