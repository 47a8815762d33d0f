// The framework's own language module, TavAtlExt80.<ext> beside the library.
#include "TavAtlServices.h"
#include "TavBL.h"

#include <dlfcn.h>

#include <string>

namespace {

// Finds this library's own file through dladdr on one of its functions and loads TavAtlExt80.<ext>
// from that folder. A path without a slash means the current folder. Null when either the path or
// the extension can't be had.
HINSTANCE LoadFrameworkModule() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&TavGetAtlExtModuleResourceInstance), &info) == 0 ||
        info.dli_fname == nullptr) {
        return nullptr;
    }
    const std::string library(info.dli_fname);
    const size_t slash = library.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : library.substr(0, slash);
    char16_t extension[256] = {};
    if (!TavGetResourceExt(0xFFFF, extension, 256)) {
        return nullptr;
    }
    std::u16string path(folder.begin(), folder.end());
    path += u"/TavAtlExt80.";
    path += extension;
    return TavLoadLibrary(path.c_str());
}

} // namespace

HINSTANCE TavGetAtlExtModuleResourceInstance() {
    // Loaded on first use only; a failed load stays null for the process.
    static const HINSTANCE module = LoadFrameworkModule();
    return module;
}
