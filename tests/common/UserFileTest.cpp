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
    // The folder name carries the process id, so runs in parallel processes use different folders.
    // The folder is removed at the end.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tav-user-file-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // A Korean name: the path goes through the same conversion as the upload's.
    const std::filesystem::path picture = folder / u8"사진 1.png";
    std::ofstream(picture, std::ios::binary) << std::string(1234, 'x');
    const std::filesystem::path pipe = folder / "pipe";
    // A FIFO exists but is not a regular file, so it must be refused like the folder.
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
    // Size starts at 77 so each refused path shows the output left alone. Only the regular file
    // replaces it with its byte count.
    for (const auto& c : cases) {
        uint64_t size = 77;
        EXPECT_EQ(ReadableFileSize(c.path, size), c.readable)
            << std::filesystem::path(c.path).string();
        EXPECT_EQ(size, c.size);
    }
    std::filesystem::remove_all(folder);
}

TEST(UserFile, FileStartIsItsFirstBytesOrAllOfAShorterFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tav-file-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "long", std::ios::binary) << "0123456789";
    std::ofstream(folder / "short", std::ios::binary) << "012";

    // ReadFileStart reads at most the given count, here 8. The ten-byte file yields its first
    // eight bytes and the three-byte file all three, and a refused path leaves bytes as "old".
    const struct {
        std::filesystem::path path;
        bool readable;
        std::string bytes;
    } cases[] = {
        {folder / "long", true, "01234567"},
        {folder / "short", true, "012"},
        {folder, false, "old"},
        {folder / "missing", false, "old"},
    };
    for (const auto& c : cases) {
        std::string bytes = "old";
        EXPECT_EQ(ReadFileStart(c.path.u16string(), 8, bytes), c.readable) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
