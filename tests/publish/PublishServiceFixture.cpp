#include "PublishServiceFixture.h"

#include <TextConversion.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

std::unique_ptr<StandinServer> PublishServiceTest::server_;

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

void PublishServiceTest::SetUpTestSuite() {
    server_ = std::make_unique<StandinServer>();
}

void PublishServiceTest::TearDownTestSuite() {
    server_.reset();
}

void PublishServiceTest::SetUp() {
    home_ = std::make_unique<TempConfigHome>();
    Server().PointService(u"Publish");
    Server().Reset();
    Server().SetState(R"({"publish_users": {")" + Utf8(kPublishUser) + R"(": ")" +
                      Utf8(kPublishPassword) + R"("}, "publish_user_numbers": {")" +
                      Utf8(kPublishUser) + R"(": "1001"}, "publish_next_file_id": 41})");
    folder_ = (std::filesystem::temp_directory_path() / "publish-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder_.data()), nullptr);
}

void PublishServiceTest::TearDown() {
    std::filesystem::remove_all(folder_);
    home_.reset();
}

std::u16string PublishServiceTest::WriteDocument(const std::string& name,
                                                 const std::string& bytes) const {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return Utf16(path);
}
