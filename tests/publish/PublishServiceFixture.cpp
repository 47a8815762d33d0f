/*
 * Provides the UTF-8/UTF-16 helpers and the fixture setup that registers the one known user before
 * each test.
 */
#include "PublishServiceFixture.h"

#include <TextConversion.h>

std::u16string Utf16(const std::string& utf8) {
    std::u16string text;
    Utf8ToWide(utf8, text);
    return text;
}

std::string Utf8(const std::u16string& text) {
    std::string bytes;
    WideToUtf8(text, bytes);
    return bytes;
}

void PublishServiceTest::SetUp() {
    StandinSuiteTest::SetUp();
    PreparePublishService(Server());
}

// The user's number 1001 and next index 41 must agree with the paths in the fixture header.
void PreparePublishService(const StandinServer& server) {
    server.SetState(R"({"publish_users": {")" + Utf8(kPublishUser) + R"(": ")" +
                    Utf8(kPublishPassword) + R"("}, "publish_user_numbers": {")" +
                    Utf8(kPublishUser) + R"(": "1001"}, "publish_next_file_id": 41})");
}
