#include "ModuleImage.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {
namespace {

// Binary resource files: "qres", version, then the offsets of the tree, the data and the
// names, big-endian. rcc writes the data first, so only what follows it moves.
constexpr size_t kTreeOffsetAt = 8;
constexpr size_t kDataOffsetAt = 12;
constexpr size_t kNamesOffsetAt = 16;

uint32_t GetU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + k]);
    }
    return value;
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (size_t k = 0; k < 4; ++k) {
        bytes[at + k] = static_cast<char>(value >> (24 - 8 * k));
    }
}

const std::string& ModuleFolder() {
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("tav-fuzz-module." + std::to_string(getpid())))
            .string();
    return folder;
}

void RemoveModuleFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ModuleFolder(), ignored);
}

} // namespace

std::string ModuleWithContent(const std::string& oneByteModule, const std::string& content) {
    const uint32_t data = GetU32(oneByteModule, kDataOffsetAt);
    const uint32_t grown = static_cast<uint32_t>(content.size()) - 1;
    std::string module =
        oneByteModule.substr(0, data + 4) + content + oneByteModule.substr(data + 4 + 1);
    PutU32(module, data, static_cast<uint32_t>(content.size()));
    PutU32(module, kTreeOffsetAt, GetU32(oneByteModule, kTreeOffsetAt) + grown);
    PutU32(module, kNamesOffsetAt, GetU32(oneByteModule, kNamesOffsetAt) + grown);
    return module;
}

std::string WriteModule(const std::string& module) {
    static const bool made = [] {
        // The name first: it must outlive the handler that removes the folder.
        const bool created = std::filesystem::create_directories(ModuleFolder());
        std::atexit(RemoveModuleFolder);
        return created;
    }();
    (void)made;
    // A new file each time: the previous one may still be mapped.
    const std::string path = ModuleFolder() + "/Fuzz.ENU";
    const std::string written = path + ".new";
    std::ofstream(written, std::ios::binary | std::ios::trunc) << module;
    std::rename(written.c_str(), path.c_str());
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace fuzz
