#include "UploadBody.h"

#include "FileDescriptor.h"
#include "TextConversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool ReadExactly(int fd, char* into, size_t count) {
    for (size_t done = 0; done < count;) {
        ssize_t got = pread(fd, into + done, count - done, static_cast<off_t>(done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

} // namespace

int AssembleUploadBody(const std::u16string& path, const std::string& before,
                       const std::string& after, std::string& body) {
    std::string bytes;
    if (path.empty() || WideToAnsi(path, bytes) != 0) {
        return -1;
    }
    // Non-blocking, so that a named pipe is refused below instead of waiting for a writer.
    FileDescriptor file(open(bytes.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    off_t size = lseek(file.Get(), 0, SEEK_END);
    if (size < 0) {
        return -1;
    }
    std::string assembled;
    assembled.resize(before.size() + static_cast<size_t>(size) + after.size());
    before.copy(assembled.data(), before.size());
    // A file cut short since its length was taken fails rather than sending a partial file.
    if (!ReadExactly(file.Get(), assembled.data() + before.size(), static_cast<size_t>(size))) {
        return -1;
    }
    after.copy(assembled.data() + before.size() + size, after.size());
    body = std::move(assembled);
    return 0;
}
