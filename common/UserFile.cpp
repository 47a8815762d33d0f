/*
 * Checks and reads files the user names, opening each as a regular file for reading through the
 * locale-byte form of its path. Each public function opens the file afresh. ReadFileStart reads
 * from offset 0, at most the length taken at open.
 */
#include "UserFile.h"

#include "FileDescriptor.h"
#include "RegularFile.h"
#include "TextConversion.h"

#include <algorithm>

namespace {

// The open file and its length; a descriptor below 0 when it is not a readable regular file.
FileDescriptor OpenUserFile(const std::u16string& path, uint64_t& length) {
    std::string bytes;
    if (path.empty() || WideToAnsi(path, bytes) != 0) {
        return FileDescriptor(-1);
    }
    return FileDescriptor(OpenRegularFileForReading(bytes, length));
}

} // namespace

bool ReadableFileSize(const std::u16string& path, uint64_t& size) {
    uint64_t length = 0;
    if (OpenUserFile(path, length).Get() < 0) {
        return false;
    }
    size = length;
    return true;
}

bool ReadFileStart(const std::u16string& path, size_t count, std::string& bytes) {
    uint64_t length = 0;
    const FileDescriptor file = OpenUserFile(path, length);
    if (file.Get() < 0) {
        return false;
    }
    // A count larger than the file is cut to the file's length: count 4096 on a 100-byte file
    // reads 100 bytes.
    std::string start(static_cast<size_t>(std::min<uint64_t>(count, length)), '\0');
    if (!ReadExactlyAt(file.Get(), start.data(), start.size(), 0)) {
        return false;
    }
    bytes = std::move(start);
    return true;
}
