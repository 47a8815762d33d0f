#include "TwitterServicesFixture.h"

#include <ServiceSettingsWriter.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr char kConsumerKey[] = "TestConsumerKey0123456";
constexpr char kConsumerSecret[] = "TestConsumerSecret0123456789abcdefghijklm";

} // namespace

std::unique_ptr<StandinServer> TwitterServicesTest::server_;

StandinFailure Answer(const std::string& path, int status, const std::string& body, int count) {
    StandinFailure failure;
    failure.path = path;
    failure.status = status;
    failure.body = body;
    failure.count = count;
    return failure;
}

StandinFailure Broken(const std::string& path, const std::string& action) {
    StandinFailure failure;
    failure.path = path;
    failure.action = action;
    return failure;
}

void TwitterServicesTest::SetUpTestSuite() {
    server_ = std::make_unique<StandinServer>();
}

void TwitterServicesTest::TearDownTestSuite() {
    server_.reset();
}

void TwitterServicesTest::SetUp() {
    home_ = std::make_unique<TempConfigHome>();
    for (const char16_t* service : {u"TwitterApi", u"TwitterWeb", u"Bitly", u"TwitPic", u"Twipl"}) {
        Server().PointService(service);
    }
    WriteServiceString(u"TwitterConsumerKey", Widen(kConsumerKey));
    WriteServiceString(u"TwitterConsumerSecret", Widen(kConsumerSecret));
    WriteServiceString(u"BitlyLogin", Widen(kBitlyLogin));
    WriteServiceString(u"BitlyApiKey", Widen(kBitlyApiKey));
    WriteServiceString(u"TwitPicApiKey", Widen(kTwitPicApiKey));
    WriteServiceString(u"TwiplApiKey", Widen(kTwiplApiKey));
    WriteServiceString(u"TwitPicUserName", Widen(kTwitPicUserName));

    Server().Reset();
    Server().SetState(std::string("{") + R"("twitter_consumers": {")" + kConsumerKey + R"(": ")" +
                      kConsumerSecret + R"("}, "twitter_access_tokens": {")" + kAccessToken +
                      R"(": {"secret": ")" + kTokenSecret + R"(", "screen_name": ")" + kScreenName +
                      R"("}}, "bitly_login": ")" + kBitlyLogin + R"(", "bitly_api_key": ")" +
                      kBitlyApiKey + R"(", "twitpic_api_key": ")" + kTwitPicApiKey +
                      R"(", "twipl_api_key": ")" + kTwiplApiKey + R"("})");

    folder_ = (std::filesystem::temp_directory_path() / "twitter-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder_.data()), nullptr);
}

void TwitterServicesTest::TearDown() {
    std::filesystem::remove_all(folder_);
    home_.reset();
}

std::u16string TwitterServicesTest::WritePicture(const std::string& name,
                                                 const std::string& bytes) const {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return Widen(path);
}

JournalEntry TwitterServicesTest::LastRequest() const {
    std::vector<JournalEntry> journal = Server().Journal();
    if (journal.empty()) {
        ADD_FAILURE() << "no request reached the services";
        return {};
    }
    return journal.back();
}
