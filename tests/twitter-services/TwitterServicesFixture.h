#pragma once
// Stand-in services for every Twitter-side peer, a private registry pointing the program at
// them, a known user and a folder for picture files.
#include <StandinSuiteTest.h>
#include <TestText.h>

#include <string>

inline constexpr char kAccessToken[] = "1234-accesstoken";
inline constexpr char kTokenSecret[] = "accesssecret";
inline constexpr char kScreenName[] = "abc";
inline constexpr char kBitlyLogin[] = "testlogin";
inline constexpr char kBitlyApiKey[] = "R_0123456789abcdef0123456789abcdef";
inline constexpr char kTwitPicApiKey[] = "00112233445566778899aabbccddeeff";
inline constexpr char kTwiplApiKey[] = "ffeeddccbbaa99887766554433221100";
inline constexpr char kTwitPicUserName[] = "picuser";

// The next `count` requests on path are answered with status and body instead.
StandinFailure Answer(const std::string& path, int status, const std::string& body = "",
                      int count = 1);
// The next request on path fails as action says ("close", "empty").
StandinFailure Broken(const std::string& path, const std::string& action);

// Writes the program's keys for the services and tells the server the known user and keys.
// Needs a private config home with the services pointed at the server.
void PrepareTwitterServices(const StandinServer& server);

class TwitterServicesTest : public StandinSuiteTest {
protected:
    TwitterServicesTest()
        : StandinSuiteTest({u"TwitterApi", u"TwitterWeb", u"Bitly", u"TwitPic", u"Twipl"}) {}
    void SetUp() override;

    // Writes a file of that name in the test's folder; its path.
    std::u16string WritePicture(const std::string& name, const std::string& bytes) const {
        return Widen(WriteFile(name, bytes));
    }
};
