#include "PublishedModule.h"
#include "TavBL.h"

#include <atomic>

namespace tavbl {
namespace {

// The language module most recently published, for the library's own texts.
std::atomic<HINSTANCE> publishedModule{nullptr};

} // namespace

HINSTANCE PublishedResourceModule() {
    return publishedModule.load();
}

} // namespace tavbl

BOOL TavInitModule(TavModuleRecord* record) {
    if (!record) {
        return FALSE;
    }
    // Until a language module is published, resources come from the program itself.
    std::atomic_ref(record->resourceInstance).store(record->instance);
    return TRUE;
}

void TavExitModule(TavModuleRecord* record) {
    if (!record) {
        return;
    }
    HINSTANCE previous = std::atomic_ref(record->resourceInstance).exchange(nullptr);
    tavbl::publishedModule.compare_exchange_strong(previous, nullptr);
}

void TavSetResourceInstance(TavModuleRecord* record, HINSTANCE module) {
    tavbl::publishedModule.store(module);
    if (record) {
        std::atomic_ref(record->resourceInstance).exchange(module);
    }
}
