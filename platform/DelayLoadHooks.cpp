#include "TavDelayLoad.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

// Suite libraries live in the common directory beside the program's own directory.
[[gnu::weak]] void* TavDelayLoadNotify(const char* soname) noexcept {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return nullptr;
    }
    const std::filesystem::path library = program.parent_path() / ".." / "Common80" / soname;
    // RTLD_LOCAL: the suite libraries find each other through their own DT_NEEDED entries
    // (RUNPATH $ORIGIN), so none needs another's symbols in the global scope. RTLD_LAZY:
    // functions bind at their first call, as in the libraries a program links.
    return dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

[[gnu::weak]] void TavDelayLoadFailure(const char* soname, const char* symbol) noexcept {
    if (symbol) {
        std::fprintf(stderr, "could not find %s in DLL(%s).\n", symbol, soname);
    } else {
        std::fprintf(stderr, "could not find DLL(%s).\n", soname);
    }
    _exit(1);
}
