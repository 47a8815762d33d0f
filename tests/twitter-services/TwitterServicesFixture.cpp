#include "TwitterServicesFixture.h"

#include <ServiceSettingsWriter.h>

namespace {

constexpr char kConsumerKey[] = "TestConsumerKey0123456";
constexpr char kConsumerSecret[] = "TestConsumerSecret0123456789abcdefghijklm";

} // namespace

// Builds a failure that answers requests to path with this status and body; count limits how many
// requests it covers.
StandinFailure Answer(const std::string& path, int status, const std::string& body, int count) {
    StandinFailure failure;
    failure.path = path;
    failure.status = status;
    failure.body = body;
    failure.count = count;
    return failure;
}

// Builds a failure that acts on the connection instead of answering, such as "close" or "empty" in
// the tests.
StandinFailure Broken(const std::string& path, const std::string& action) {
    StandinFailure failure;
    failure.path = path;
    failure.action = action;
    return failure;
}

void TwitterServicesTest::SetUp() {
    // The base SetUp runs first so that Server() exists before the settings and state are written.
    StandinSuiteTest::SetUp();
    PrepareTwitterServices(Server());
}

void PrepareTwitterServices(const StandinServer& server) {
    WriteServiceString(u"TwitterConsumerKey", Widen(kConsumerKey));
    WriteServiceString(u"TwitterConsumerSecret", Widen(kConsumerSecret));
    WriteServiceString(u"BitlyLogin", Widen(kBitlyLogin));
    WriteServiceString(u"BitlyApiKey", Widen(kBitlyApiKey));
    WriteServiceString(u"TwitPicApiKey", Widen(kTwitPicApiKey));
    WriteServiceString(u"TwiplApiKey", Widen(kTwiplApiKey));
    WriteServiceString(u"TwitPicUserName", Widen(kTwitPicUserName));
    server.SetState(std::string("{") + R"("twitter_consumers": {")" + kConsumerKey + R"(": ")" +
                    kConsumerSecret + R"("}, "twitter_access_tokens": {")" + kAccessToken +
                    R"(": {"secret": ")" + kTokenSecret + R"(", "screen_name": ")" + kScreenName +
                    R"("}}, "bitly_login": ")" + kBitlyLogin + R"(", "bitly_api_key": ")" +
                    kBitlyApiKey + R"(", "twitpic_api_key": ")" + kTwitPicApiKey +
                    R"(", "twipl_api_key": ")" + kTwiplApiKey + R"("})");
}
