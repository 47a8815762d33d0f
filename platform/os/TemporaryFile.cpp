/*
 * Makes unlinked scratch files and copies user files into them, kernel-side where possible and
 * through a buffer otherwise, reporting the copy's own size.
 */
#include "TemporaryFile.h"

#include "FileDescriptor.h"
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// One gibibyte per copy_file_range call; the loop repeats until a call returns 0 at end of file.
constexpr size_t kCopyRangeBytes = size_t{1} << 30;

bool CopyThroughBuffer(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return false;
        }
        // write may take only part of the buffer, so the rest is retried; 0 or an error ends the
        // copy as failed.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = write(to, buffer + written, static_cast<size_t>(got - written));
            if (put <= 0) {
                return false;
            }
            written += put;
        }
    }
}

// Through the buffer only where the kernel cannot copy (another file system on an older
// kernel).
bool CopyAll(int from, int to) {
    for (;;) {
        const ssize_t copied = copy_file_range(from, nullptr, to, nullptr, kCopyRangeBytes, 0);
        if (copied == 0) {
            return true;
        }
        if (copied < 0) {
            // With null offsets the kernel advances both file positions, so the buffer copy
            // resumes where the kernel copy stopped.
            return (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) &&
                   CopyThroughBuffer(from, to);
        }
    }
}

} // namespace

int OpenUnlinkedTemporaryFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        return -1;
    }
    std::string name = (folder / "snsXXXXXX").string();
    // mkostemp rewrites the XXXXXX in name in place and creates the file with mode 0600.
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        unlink(name.c_str());
    }
    return fd;
}

int CopyToUnlinkedTemporaryFile(const std::string& path, uint64_t& size) {
    uint64_t sourceSize = 0;
    const FileDescriptor source(OpenRegularFileForReading(path, sourceSize));
    if (source.Get() < 0) {
        return -1;
    }
    FileDescriptor copy(OpenUnlinkedTemporaryFile());
    struct stat info {};
    if (copy.Get() < 0 || !CopyAll(source.Get(), copy.Get()) || fstat(copy.Get(), &info) != 0) {
        return -1;
    }
    // The size comes from the copy, not the source, so it is what was actually written.
    size = static_cast<uint64_t>(info.st_size);
    return copy.Release();
}
