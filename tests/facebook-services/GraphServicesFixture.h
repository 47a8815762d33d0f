#pragma once
// The stand-in Graph API over TLS with its known user, a private registry pointing the
// program at it, and a folder for picture files.
#include <StandinSuiteTest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using Fields = std::map<std::u16string, std::u16string>;

// The stand-in's known user.
inline const std::u16string kToken = u"EAAGstandinToken0123";

// One part of a posted body as the stand-in's own multipart parser saw it.
struct ReceivedPart {
    std::string name;
    std::string filename;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string payload;
};

// Forgets the Graph users, posts and planned replies of earlier tests.
void PrepareGraphService(const StandinServer& server);

class GraphServicesTest : public StandinSuiteTest {
protected:
    GraphServicesTest() : StandinSuiteTest({u"GraphApi"}) {}
    static void SetUpTestSuite() { StartServer({.tls = true}); }
    void SetUp() override;

    // The parts of every post of this test, in order of arrival.
    static std::vector<std::vector<ReceivedPart>> ReceivedPosts();
    std::u16string WritePicture(const std::string& name, const std::string& bytes) const;
    // The next Graph request gets that reply of the stand-in's error list instead.
    static void FailNext(const std::string& reply);
};
