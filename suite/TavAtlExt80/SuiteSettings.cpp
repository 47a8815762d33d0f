// Process-wide settings of the framework, set once at start-up.
#include "TavAtlServices.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

// The mutex guards only appRegistry; skinId is atomic, so reading or setting it needs no lock.
struct Settings {
    std::mutex mutex;
    std::u16string appRegistry;
    std::atomic<int> skinId{0};
};

// A function-local static is built on the first call (thread-safe since C++11), so settings exist
// before any caller reaches them.
Settings& TheSettings() {
    static Settings settings;
    return settings;
}

} // namespace

void TavSetAtlExtAppRegistry(const char16_t* path) {
    Settings& settings = TheSettings();
    std::lock_guard lock(settings.mutex);
    // A null path is stored as an empty string, so the getter never returns null.
    settings.appRegistry = path ? path : u"";
}

// Valid until the next TavSetAtlExtAppRegistry, which happens once at start-up.
const char16_t* TavGetAtlExtAppRegistry() {
    Settings& settings = TheSettings();
    std::lock_guard lock(settings.mutex);
    return settings.appRegistry.c_str();
}

void CHThemeManager::SetDefaultSkinID(int skinId) {
    TheSettings().skinId = skinId;
}

int CHThemeManager::GetDefaultSkinID() {
    return TheSettings().skinId;
}

CTavCodeMapInitMgr* CTavCodeMapInitMgr::GetCodeMapInitMgr() {
    // One instance per process, built on first use.
    static CTavCodeMapInitMgr manager;
    return &manager;
}

void CTavCodeMapInitMgr::SetInitFlag(int flag) {
    flag_ = flag;
}

int CTavCodeMapInitMgr::GetInitFlag() const {
    return flag_;
}

CTavObject* CTavObject::GetTavObject() {
    static CTavObject object;
    return &object;
}

// Both getters forward to the shared settings; CTavObject holds no state of its own.
const char16_t* CTavObject::GetAppRegistry() const {
    return TavGetAtlExtAppRegistry();
}

int CTavObject::GetSkinID() const {
    return CHThemeManager::GetDefaultSkinID();
}
