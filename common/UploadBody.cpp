/*
 * Converts a UTF-16 path to locale bytes to open it as a regular file. It then assembles an upload
 * body from the before bytes, the file's contents and the after bytes in one buffer. The
 * FileDescriptor object holds the open descriptor through the read.
 */
#include "UploadBody.h"

#include "FileDescriptor.h"
#include "RegularFile.h"
#include "TextConversion.h"

#include <utility>

int OpenUploadFile(const std::u16string& path, uint64_t& size) {
    std::string bytes;
    if (path.empty() || WideToAnsi(path, bytes) != 0) {
        return -1;
    }
    return OpenRegularFileForReading(bytes, size);
}

int AssembleUploadBody(const std::u16string& path, const std::string& before,
                       const std::string& after, std::string& body) {
    uint64_t size = 0;
    const FileDescriptor file(OpenUploadFile(path, size));
    if (file.Get() < 0) {
        return -1;
    }
    std::string assembled;
    // The buffer is sized once from the length taken at open, so the file's bytes are read
    // straight into the gap between the two copied parts.
    assembled.resize(before.size() + static_cast<size_t>(size) + after.size());
    before.copy(assembled.data(), before.size());
    // A file cut short since its length was taken fails rather than sending a partial file.
    if (!ReadExactlyAt(file.Get(), assembled.data() + before.size(), static_cast<size_t>(size),
                       0)) {
        return -1;
    }
    after.copy(assembled.data() + before.size() + size, after.size());
    body = std::move(assembled);
    return 0;
}
