#pragma once
// The stand-in publishing service with one known user, a private registry pointing the
// program at it, and a folder for documents.
#include <StandinSuiteTest.h>

#include <string>

inline constexpr char16_t kPublishUser[] = u"writer@example.com";
inline constexpr char16_t kPublishPassword[] = u"s3cret pw";
// Where each step of a publish by that user goes; the first upload of a test gets index 41.
inline constexpr char kSignInPath[] = "/api/writer@example.com/signin";
inline constexpr char kCreateFilePath[] = "/api/domain/7/uid/1001/files/m//createfile";
inline constexpr char kPublishPath[] = "/api/publish";
inline constexpr char kInfoPath[] = "/api/domain/7/uid/1001/files/m/41/info";

std::u16string Utf16(const std::string& utf8);
std::string Utf8(const std::u16string& text);

// Tells the server the known user; the next upload gets index 41.
void PreparePublishService(const StandinServer& server);

class PublishServiceTest : public StandinSuiteTest {
protected:
    PublishServiceTest() : StandinSuiteTest({u"Publish"}) {}
    void SetUp() override;

    // Writes a file of that name (UTF-8) in the test's folder; its path.
    std::u16string WriteDocument(const std::string& name, const std::string& bytes) const {
        return Utf16(WriteFile(name, bytes));
    }
};
