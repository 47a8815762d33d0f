#include "UserFile.h"

#include "FileDescriptor.h"
#include "RegularFile.h"
#include "TextConversion.h"

bool ReadableFileSize(const std::u16string& path, uint64_t& size) {
    std::string bytes;
    if (path.empty() || WideToAnsi(path, bytes) != 0) {
        return false;
    }
    uint64_t length = 0;
    const FileDescriptor file(OpenRegularFileForReading(bytes, length));
    if (file.Get() < 0) {
        return false;
    }
    size = length;
    return true;
}
