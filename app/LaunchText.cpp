#include "LaunchText.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::u16string DecodeLaunchText(const unsigned char* bytes) {
    std::u16string text;
    for (size_t unit = 0; unit + 1 < kLaunchTextUnits; ++unit) {
        const char16_t value = static_cast<char16_t>(bytes[2 * unit] | (bytes[2 * unit + 1] << 8));
        if (value == 0) {
            break;
        }
        text.push_back(value);
    }
    return text;
}

} // namespace

std::u16string ReadLaunchText(const char* blockName) {
    const int fd = shm_open(blockName, O_RDWR, 0);
    if (fd < 0) {
        return {};
    }
    std::u16string text;
    struct stat info {};
    // Touching a mapping beyond the object's size faults, so a short block counts as
    // one that cannot be mapped.
    if (fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(kLaunchBlockBytes)) {
        void* view = mmap(nullptr, kLaunchBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (view != MAP_FAILED) {
            text = DecodeLaunchText(static_cast<const unsigned char*>(view));
            munmap(view, kLaunchBlockBytes);
        }
    }
    close(fd);
    return text;
}

std::string EncodeLaunchBlock(const std::u16string& text) {
    std::string block(kLaunchBlockBytes, '\0');
    const size_t units = std::min(text.size(), kLaunchTextUnits - 1);
    for (size_t unit = 0; unit < units; ++unit) {
        block[2 * unit] = static_cast<char>(text[unit] & 0xFF);
        block[2 * unit + 1] = static_cast<char>(text[unit] >> 8);
    }
    return block;
}
