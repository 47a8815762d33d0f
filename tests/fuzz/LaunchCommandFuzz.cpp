// The launch block as a host leaves it: read back through the shared block, then parsed.
#include "FuzzInput.h"
#include "LaunchCommandParser.h"
#include "LaunchText.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

// The name carries the process id, so fuzzer processes running side by side each get their own
// shared-memory block. It is built once and then kept for the life of the process.
const std::string& BlockName() {
    static const std::string name = "/TavFuzzLaunch." + std::to_string(getpid());
    return name;
}

void RemoveBlock() {
    shm_unlink(BlockName().c_str());
}

// Creates or truncates the block and fills it with exactly the given bytes. Returns false when the
// block cannot be opened or the write comes up short.
bool WriteBlock(const std::string& bytes) {
    const int fd = shm_open(BlockName().c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    close(fd);
    return written;
}

// An empty piece counts as within any text, so a value the parser left empty passes the check.
bool Within(const std::u16string& text, const std::u16string& piece) {
    return piece.empty() || text.find(piece) != std::u16string::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The name first: it must outlive the handler that removes the block.
    BlockName();
    std::atexit(RemoveBlock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Input past kLaunchBlockBytes is dropped and a short input is zero-filled, so the block the
    // reader maps always has its full size.
    std::string block = fuzz::BytesOf(data, std::min(size, kLaunchBlockBytes));
    block.resize(kLaunchBlockBytes, '\0');
    fuzz::Require(WriteBlock(block), "the block can be written");
    const std::u16string text = ReadLaunchText(BlockName().c_str());
    fuzz::Require(text.size() < kLaunchTextUnits, "the text fits the reader's buffer");
    fuzz::Require(text.find(u'\0') == std::u16string::npos, "the text ends at its terminator");
    // Only the first 2 bytes per text unit are compared. The text must equal the block's leading
    // units, but the terminator and whatever follows it may hold anything.
    fuzz::Require(EncodeLaunchBlock(text).compare(0, 2 * text.size(), block, 0, 2 * text.size()) ==
                      0,
                  "the text is the block's leading units");

    const LaunchCommand command = ParseLaunchCommand(text);
    fuzz::Require(Within(text, command.message) && Within(text, command.image) &&
                      Within(text, command.document),
                  "every value is a piece of the text");
    return 0;
}
