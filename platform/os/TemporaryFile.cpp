#include "TemporaryFile.h"

#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <unistd.h>

int OpenUnlinkedTemporaryFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        return -1;
    }
    std::string name = (folder / "snsXXXXXX").string();
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        unlink(name.c_str());
    }
    return fd;
}
