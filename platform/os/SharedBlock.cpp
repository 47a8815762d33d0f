/*
 * Copies the head of a named shared-memory block through pread, without mapping it.
 */
#include "SharedBlock.h"

#include "FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

std::optional<std::string> ReadSharedBlock(const char* name, size_t bytes) {
    const FileDescriptor block(shm_open(name, O_RDONLY | O_CLOEXEC, 0));
    if (block.Get() < 0) {
        return std::nullopt;
    }
    std::string copy(bytes, '\0');
    ssize_t got;
    while ((got = pread(block.Get(), copy.data(), bytes, 0)) < 0 && errno == EINTR) {
    }
    // A short read, as from a block shrunk meanwhile, counts as failure rather than giving a
    // partial copy.
    if (got < 0 || static_cast<size_t>(got) != bytes) {
        return std::nullopt;
    }
    return copy;
}
