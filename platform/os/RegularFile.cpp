/*
 * Opens user-named files with a type check, then reads them by offset so no file position is
 * shared.
 */
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFileForReading(const std::string& path, uint64_t& size) {
    // Non-blocking, so that opening a named pipe does not wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd < 0) {
        return -1;
    }
    // The type is checked on the open descriptor, so it is that of the file actually opened.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    size = static_cast<uint64_t>(info.st_size);
    return fd;
}

bool ReadExactlyAt(int fd, char* into, size_t count, uint64_t offset) {
    for (size_t done = 0; done < count;) {
        const ssize_t got = pread(fd, into + done, count - done, static_cast<off_t>(offset + done));
        // An interrupted read is retried; 0 means the file ended early.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}
