/*
 * Answers from the kernel's /proc links and from the dynamic loader.
 */
#include "ProcessImage.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

std::optional<std::string> ProcessImagePath(unsigned long processId) {
    char image[PATH_MAX];
    const std::string link = "/proc/" + std::to_string(processId) + "/exe";
    const ssize_t length = readlink(link.c_str(), image, sizeof image);
    // readlink adds no terminator and truncates silently, so a result filling the whole buffer is
    // refused as possibly cut short.
    if (length <= 0 || length == static_cast<ssize_t>(sizeof image)) {
        return std::nullopt;
    }
    return std::string(image, static_cast<size_t>(length));
}

void* ThisProgramImage() {
    return dlopen(nullptr, RTLD_LAZY);
}
