// Called by the first-call entry of an import stub (generate_import_stubs.py) the first
// time a function of a not yet loaded library, or a function the library lacks, is called.
#include "TavDelayLoad.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <mutex>

namespace {

// Written by the stub generator; field order and sizes must match its .data table.
struct ImportTable {
    const char* soname;
    std::size_t count;
    const char* const* names;
    void** slots;
    void* handle;
    std::size_t loading;
    std::size_t system;
};

// Recursive: the notification hook and library constructors may call into other
// libraries that are not loaded yet. Constant-initialised, so first calls made during
// static initialisation find it ready.
constinit std::recursive_mutex importLock;

[[noreturn]] void Fail(const ImportTable& table, const char* symbol) {
    TavDelayLoadFailure(table.soname, symbol);
    _exit(1);
}

void Load(ImportTable& table) {
    if (table.loading) {
        // Only this thread can be inside the lock: loading the library called back into it.
        std::fprintf(stderr, "%s was called while it was being loaded.\n", table.soname);
        _exit(1);
    }
    table.loading = 1;
    // A system library comes from the system's search path and stays to the end: nothing
    // is gained by unloading it at exit, while a thread it started may still be running.
    void* handle = table.system ? nullptr : TavDelayLoadNotify(table.soname);
    // Lazy binding, as for the libraries a program links: the functions of the library's
    // own dependencies bind when they are first called.
    if (!handle) {
        handle = dlopen(table.soname, RTLD_LAZY | RTLD_LOCAL | (table.system ? RTLD_NODELETE : 0));
    }
    if (!handle) {
        Fail(table, nullptr);
    }
    // A function the library lacks keeps its first-call thunk and fails only when called.
    for (std::size_t i = 0; i < table.count; ++i) {
        if (void* function = dlsym(handle, table.names[i])) {
            std::atomic_ref(table.slots[i]).store(function, std::memory_order_release);
        }
    }
    table.handle = handle;
    table.loading = 0;
}

} // namespace

extern "C" void* TavImportResolve(ImportTable* table, std::size_t index) noexcept {
    const std::lock_guard lock(importLock);
    if (!table->handle) {
        Load(*table);
    }
    void* function = dlsym(table->handle, table->names[index]);
    if (!function) {
        Fail(*table, table->names[index]);
    }
    return function;
}
