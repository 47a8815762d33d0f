#include "LaunchText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

// A block of our own name, so tests never touch a host's real block.
class LaunchBlockTest : public testing::Test {
protected:
    void TearDown() override { shm_unlink(name_.c_str()); }

    void WriteBlock(const std::string& bytes) {
        const int fd = shm_open(name_.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }

    std::string name_ = "/TavSNSTestBlock." + std::to_string(getpid());
};

TEST_F(LaunchBlockTest, ReadsTheTerminatedTextWrittenByAHost) {
    const std::u16string text = u"-S:2 -A:1 -M:\uc548\ub155 \U0001F600";
    WriteBlock(EncodeLaunchBlock(text));
    EXPECT_EQ(ReadLaunchText(name_.c_str()), text);
}

TEST_F(LaunchBlockTest, MissingBlockGivesEmptyText) {
    EXPECT_EQ(ReadLaunchText(name_.c_str()), u"");
}

TEST_F(LaunchBlockTest, BlockShorterThanItsSizeCannotBeMapped) {
    WriteBlock(std::string("-\0A\0:\0"
                           "2\0",
                           8));
    EXPECT_EQ(ReadLaunchText(name_.c_str()), u"");
}

TEST_F(LaunchBlockTest, UnterminatedTextIsCutAtTheBufferAndNothingBeyondTheBlockIsRead) {
    // Every unit of the block is non-zero: the reader keeps 2047 units.
    std::string bytes(kLaunchBlockBytes, 'a');
    bytes += std::string(kLaunchBlockBytes, 'b'); // a larger object: never read
    WriteBlock(bytes);
    EXPECT_EQ(ReadLaunchText(name_.c_str()), std::u16string(kLaunchTextUnits - 1, u'\x6161'));
}

TEST(EncodeLaunchBlockTest, CutsAnOversizedTextToWhatTheReaderKeeps) {
    const std::string block = EncodeLaunchBlock(std::u16string(5000, u'\x1234'));
    ASSERT_EQ(block.size(), kLaunchBlockBytes);
    EXPECT_EQ(block.substr(0, 2), "\x34\x12");
    EXPECT_EQ(block.substr(2 * (kLaunchTextUnits - 1)), std::string(2, '\0'));
}

} // namespace
