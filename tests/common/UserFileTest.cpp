// What a file the user names looks like to the uploads: a readable regular file and its
// full size, anything else refused at once.
#include "UserFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(UserFile, OnlyARegularFileGivesItsSize) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tav-user-file-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // A Korean name: the path goes through the same conversion as the upload's.
    const std::filesystem::path picture = folder / u8"사진 1.png";
    std::ofstream(picture, std::ios::binary) << std::string(1234, 'x');
    const std::filesystem::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    const struct {
        std::u16string path;
        bool readable;
        uint64_t size;
    } cases[] = {
        {picture.u16string(), true, 1234},
        {folder.u16string(), false, 77},
        {pipe.u16string(), false, 77},
        {(folder / "missing.png").u16string(), false, 77},
        {u"", false, 77},
    };
    for (const auto& c : cases) {
        uint64_t size = 77;
        EXPECT_EQ(ReadableFileSize(c.path, size), c.readable)
            << std::filesystem::path(c.path).string();
        EXPECT_EQ(size, c.size);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
