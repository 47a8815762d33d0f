#include "CommonPath.h"

#include "LibraryTable.h"
#include "LoaderMessage.h"
#include "RegistryStore.h"
#include "TextConversion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tavloader {
namespace {

constexpr const char16_t* kSharedKey = u"Software\\TAV\\Shared\\Common8.0";
constexpr const char16_t* kCommonPathValue = u"Common Path";
constexpr const char* kSiblingFolders[] = {"../Common80/", "../Common/"};

std::string ProgramDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return {};
    }
    return program.parent_path().string() + '/';
}

bool HoldsProbe(const std::string& directory) {
    struct stat status;
    return stat((directory + std::string(LibraryFileName(kProbeLibraryId))).c_str(), &status) == 0;
}

// The "Common Path" string of the system-wide store, read with the base library's own
// reader (the base library itself is what we are looking for).
std::optional<std::string> SharedCommonPath() {
    using namespace tavbl::registry;
    const std::optional<std::string> key = KeyDirectory(HKEY_LOCAL_MACHINE, kSharedKey);
    Values values;
    if (!key || LoadValues(*key, values) == LoadResult::Unreadable) {
        return std::nullopt;
    }
    const auto found = values.find(kCommonPathValue);
    if (found == values.end() || found->second.type != ValueType::String) {
        return std::nullopt;
    }
    const std::string& data = found->second.data;
    std::u16string text;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                      static_cast<unsigned char>(data[i + 1]) << 8);
    }
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    std::string directory;
    if (text.empty() || WideToUtf8(text, directory) != 0) {
        return std::nullopt;
    }
    if (directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

} // namespace

std::string DefaultSearchPath() {
    std::string path(confstr(_CS_PATH, nullptr, 0), '\0');
    if (path.empty()) {
        return "/usr/bin:/bin";
    }
    confstr(_CS_PATH, path.data(), path.size());
    path.pop_back();
    return path;
}

bool FindCommonPath(std::string& directory) {
    std::string lastTried;
    if (const std::string program = ProgramDirectory(); !program.empty()) {
        for (const char* sibling : kSiblingFolders) {
            lastTried = program + sibling;
            if (HoldsProbe(lastTried)) {
                directory = lastTried;
                return true;
            }
        }
    }
    if (const std::optional<std::string> shared = SharedCommonPath()) {
        lastTried = *shared;
        // A relative folder would depend on the working directory, which anyone starting
        // the program chooses: libraries are never taken from there.
        if (shared->front() == '/' && HoldsProbe(*shared)) {
            directory = *shared;
            return true;
        }
    }
    ShowLoaderError("could not find Common path(" + lastTried + ").");
    return false;
}

std::optional<std::string> PathWithFirstEntry(std::string_view path, std::string_view directory) {
    // An empty or relative entry names the working directory, which whoever starts the
    // program chooses: a tool looked up through PATH could then come from there.
    const auto usable = [](std::string_view entry) { return entry.starts_with('/'); };
    // A folder holding ':' would split into entries of which the later ones are relative.
    const bool adds = usable(directory) && directory.find(':') == std::string_view::npos;
    std::string updated(adds ? directory : std::string_view());
    bool moved = !adds;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find(':', start), path.size());
        const std::string_view entry = path.substr(start, end - start);
        start = end + 1;
        if (!usable(entry)) {
            continue;
        }
        if (!moved && entry == directory) {
            moved = true;
            continue;
        }
        if (!updated.empty()) {
            updated += ':';
        }
        updated += entry;
    }
    if (updated.empty()) {
        updated = DefaultSearchPath();
    }
    if (updated == path) {
        return std::nullopt;
    }
    return updated;
}

} // namespace tavloader
