#include "LibraryLoader.h"

#include "CommonPath.h"
#include "LibraryTable.h"
#include "LoaderMessage.h"
#include "TavDelayLoad.h"

#include <dlfcn.h>
#include <unistd.h>

// Which sanitizer runtime is linked in: clang says so through __has_feature, GCC through
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define TAV_SANITIZED 1
#endif
#if __has_feature(address_sanitizer)
#define TAV_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAV_SANITIZED 1
#define TAV_LEAK_CHECKED 1
#endif
#if defined(__SANITIZE_THREAD__)
#define TAV_SANITIZED 1
#endif
#ifdef TAV_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavloader {
namespace {

// RTLD_LOCAL: the suite libraries find each other through their own DT_NEEDED entries.
// RTLD_LAZY: functions bind at their first call, as in the libraries a program links;
// binding eagerly resolved every function of Qt's dependencies at the first call into
// the suite, most of them never called.
// RTLD_DEEPBIND: a library and what it loads look in their own dependencies first, as a
// program's libraries do, instead of first missing in every library of the program's
// global scope; what the program exports is still found, after them. Sanitizer runtimes
// refuse the flag, since their interceptors must come first in every lookup.
#ifdef TAV_SANITIZED
constexpr int kOwnScopeFirst = 0;
#else
constexpr int kOwnScopeFirst = RTLD_DEEPBIND;
#endif
constexpr int kOpenFlags = RTLD_LAZY | RTLD_LOCAL | kOwnScopeFirst;

class LoadedLibraries {
public:
    void Add(void* handle) { handles_.push_back(handle); }

    void ReleaseNewestFirst() {
        while (!handles_.empty()) {
            dlclose(handles_.back());
            handles_.pop_back();
        }
        handles_.shrink_to_fit();
    }

private:
    std::vector<void*> handles_;
};

struct LoaderState {
    LoadedLibraries byId;
    LoadedLibraries byName;
    bool pathAdjusted = false;
};

// Never destroyed: the stubs may ask for a library even while the process exits.
LoaderState& Loader() {
    static LoaderState* const state = new LoaderState;
    return *state;
}

// The handle of a library already in the process (by file name or SONAME), without
// holding it any longer than whoever loaded it.
void* AlreadyLoaded(const char* fileName) {
    void* handle = dlopen(fileName, kOpenFlags | RTLD_NOLOAD);
    if (handle) {
        dlclose(handle);
    }
    return handle;
}

std::string LastLoadError() {
    const char* error = dlerror();
    return error ? error : "";
}

void AdjustPathOnce() {
    LoaderState& loader = Loader();
    const char* path = std::getenv("PATH");
    if (loader.pathAdjusted || !path) {
        return;
    }
    // dlopen ignores PATH (every load here names its folder); programs the suite starts
    // find the suite's tools through it. Without a common directory PATH still loses the
    // entries that name the working directory.
    std::string directory;
    FindCommonPath(directory);
    if (const auto updated = PathWithFirstEntry(path, directory)) {
        loader.pathAdjusted = setenv("PATH", updated->c_str(), 1) == 0;
    }
}

void ReleaseLibraries() {
#ifdef TAV_LEAK_CHECKED
    // Leaks are judged while the libraries are still mapped: what they keep for the life
    // of the process (the application object, loaded modules) is reachable only from their
    // own data, which the release below unmaps.
    __lsan_do_leak_check();
#endif
    Loader().byName.ReleaseNewestFirst();
    Loader().byId.ReleaseNewestFirst();
}

// Runs before every other initialiser of the program, so the release registered here
// runs after every exit-time handler and static destructor that may still call into a
// library through its stub (those are registered later, and run earlier).
[[gnu::constructor(101)]] void StartLoader() {
    Loader();
    AdjustPathOnce();
    std::atexit(ReleaseLibraries);
}

} // namespace

void* LoadById(int id) {
    const std::string fileName(LibraryFileName(id));
    if (fileName.empty()) {
        return nullptr;
    }
    if (void* loaded = AlreadyLoaded(fileName.c_str())) {
        return loaded;
    }
    for (const int dependency : LibraryDependencies(id)) {
        LoadById(dependency);
    }
    std::string reason;
    std::string directory;
    if (FindCommonPath(directory)) {
        if (void* handle = dlopen((directory + fileName).c_str(), kOpenFlags)) {
            Loader().byId.Add(handle);
            return handle;
        }
        reason = LastLoadError();
    }
    if (void* handle = dlopen(fileName.c_str(), kOpenFlags)) {
        Loader().byId.Add(handle);
        return handle;
    }
    if (reason.empty()) {
        reason = LastLoadError();
    }
    std::fprintf(stderr, "%s\n", reason.c_str());
    ShowLoaderError("could not load library(" + fileName + ").");
    _exit(1);
}

} // namespace tavloader

void* TavDelayLoadNotify(const char* soname) noexcept {
    if (void* loaded = tavloader::AlreadyLoaded(soname)) {
        return loaded;
    }
    if (const int id = tavloader::IdOfName(soname)) {
        return tavloader::LoadById(id);
    }
    void* handle = dlopen(soname, tavloader::kOpenFlags);
    if (handle) {
        tavloader::Loader().byName.Add(handle);
    }
    return handle;
}

void TavDelayLoadFailure(const char* soname, const char* symbol) noexcept {
    if (symbol) {
        // No window for a missing function, as for the platform's own lazy loading; the
        // line says why the program ends.
        std::fprintf(stderr, "could not find %s in DLL(%s).\n", symbol, soname);
        return;
    }
    tavloader::ShowLoaderError(
        std::string("could not find DLL(") + soname +
        ").\ncheck whether Common path was inserted in PATH environment variabale.");
}
