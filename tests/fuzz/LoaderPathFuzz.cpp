// The loader's two readings of outside text: the system-wide "Common Path" setting, and
// PATH with the common folder put first.
#include "CommonPath.h"
#include "FuzzInput.h"
#include "LoaderMessage.h"
#include "RegistryStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tavloader {

// The message window waits for a click; here a failed search only has to come back.
void ShowLoaderError(const std::string&) {}

} // namespace tavloader

namespace {

const std::filesystem::path& SystemStore() {
    static const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("tav-fuzz-loader." + std::to_string(getpid()));
    return store;
}

void RemoveSystemStore() {
    std::error_code ignored;
    std::filesystem::remove_all(SystemStore(), ignored);
}

// The setting as the system-wide store holds it: any units, stored as a string value.
void StoreCommonPath(const std::u16string& units) {
    using namespace tavbl::registry;
    std::string data;
    for (const char16_t unit : units) {
        data += static_cast<char>(unit & 0xFF);
        data += static_cast<char>(unit >> 8);
    }
    const Values values = {{u"Common Path", Value{ValueType::String, data}}};
    const std::filesystem::path key = SystemStore() / "Software/TAV/Shared/Common8.0";
    std::ofstream(key / ".values", std::ios::binary | std::ios::trunc) << Serialize(values);
}

bool IsEntryOf(std::string_view path, std::string_view entry) {
    return path == entry || path.starts_with(std::string(entry) + ':');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(SystemStore() / "Software/TAV/Shared/Common8.0");
    setenv("TAV_SYSTEM_CONFIG_DIR", SystemStore().c_str(), 1);
    std::atexit(RemoveSystemStore);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The setting as UTF-16LE up to a zero unit, then PATH as it stands.
    const std::u16string units = fuzz::UnitsOf(data, size);
    const size_t end = std::min(units.find(u'\0'), units.size());
    StoreCommonPath(units.substr(0, end));
    std::string directory = "/opt/tav/Common80/";
    tavloader::FindCommonPath(directory);

    const size_t pathStart = std::min(2 * (end + 1), size);
    const std::string path = fuzz::BytesOf(data + pathStart, size - pathStart);
    if (const std::optional<std::string> updated = tavloader::PathWithFirstEntry(path, directory)) {
        fuzz::Require(IsEntryOf(*updated, directory), "the common folder comes first");
    }
    return 0;
}
