/*
 * Tests for the shared-memory block a host writes the launch text into. A reader gets the text up
 * to its terminator, or empty text for a missing or short block. It never gets more than the block
 * holds, even while the block is resized under it.
 */
#include "LaunchText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// A block of our own name, so tests never touch a host's real block.
class LaunchBlockTest : public testing::Test {
protected:
    void TearDown() override { shm_unlink(name_.c_str()); }

    void WriteBlock(const std::string& bytes) {
        // O_TRUNC drops a previous test's bytes, so the object holds exactly what is written.
        const int fd = shm_open(name_.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }

    // The process id keeps concurrent test runs from sharing a block.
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

TEST_F(LaunchBlockTest, BlockShorterThanItsSizeGivesEmptyText) {
    // Eight bytes make four units with no terminator, fewer than kLaunchBlockBytes, so the reader
    // gives nothing rather than a partial text.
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
    // Each unit is two 'a' bytes, 0x61 each, which read together as 0x6161.
    EXPECT_EQ(ReadLaunchText(name_.c_str()), std::u16string(kLaunchTextUnits - 1, u'\x6161'));
}

TEST_F(LaunchBlockTest, BlockThatAHostShrinksWhileItIsReadNeverCrashesTheReader) {
    const std::u16string text = u"-S:1 -A:2";
    WriteBlock(EncodeLaunchBlock(text));
    const pid_t host = fork();
    ASSERT_GE(host, 0);
    if (host == 0) {
        const int fd = shm_open(name_.c_str(), O_RDWR, 0);
        for (int i = 0; i < 20000; ++i) {
            // Alternates between size 0 and the full block 20000 times while the parent reads.
            if (ftruncate(fd, i % 2 == 0 ? 0 : static_cast<off_t>(kLaunchBlockBytes)) != 0) {
                _exit(1);
            }
        }
        _exit(0);
    }
    // A shrunk and regrown block is zero-filled: the text or nothing, never a fault.
    for (int read = 0; read < 3000; ++read) {
        const std::u16string got = ReadLaunchText(name_.c_str());
        ASSERT_TRUE(got.empty() || got == text);
    }
    int status = 0;
    ASSERT_EQ(waitpid(host, &status, 0), host);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(EncodeLaunchBlockTest, CutsAnOversizedTextToWhatTheReaderKeeps) {
    const std::string block = EncodeLaunchBlock(std::u16string(5000, u'\x1234'));
    ASSERT_EQ(block.size(), kLaunchBlockBytes);
    // The first unit is stored low byte first. The last two bytes are the terminator, so the block
    // holds kLaunchTextUnits units and keeps kLaunchTextUnits - 1 of the 5000.
    EXPECT_EQ(block.substr(0, 2), "\x34\x12");
    EXPECT_EQ(block.substr(2 * (kLaunchTextUnits - 1)), std::string(2, '\0'));
}

} // namespace
