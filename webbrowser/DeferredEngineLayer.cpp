#include "DeferredEngineLayer.h"

#include <dlfcn.h>

bool DeferredEngineLayer::Start(const TavEngineSettings& settings) {
    settings_ = settings;
    startPending_ = true;
    return true;
}

void DeferredEngineLayer::Stop() {
    startPending_ = false;
    if (running_) {
        running_ = false;
        stop_();
    }
}

bool DeferredEngineLayer::Bind() {
    if (running_) {
        return true;
    }
    if (!startPending_ || !Load()) {
        return false;
    }
    startPending_ = false;
    // Later calls go to the engine even when it refused to start.
    start_(&settings_);
    running_ = true;
    return true;
}

namespace {

// The graphics library beside the engine layer first: QtWebEngine warns when it is loaded
// into an application without a shared GL context. It stays loaded, as the engine layer
// does (which needs it too); none beside a stand-in engine layer of a test is no failure.
void PrepareGraphicsBeside(const std::string& enginePath) {
    const size_t slash = enginePath.rfind('/');
    const std::string path =
        (slash == std::string::npos ? std::string() : enginePath.substr(0, slash + 1)) +
        kTavEngineGraphicsName;
    void* graphics = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (graphics == nullptr) {
        return;
    }
    using PrepareFunction = void (*)();
    if (const auto prepare =
            reinterpret_cast<PrepareFunction>(dlsym(graphics, "TavEnginePrepareGraphics"))) {
        prepare();
    }
}

} // namespace

bool DeferredEngineLayer::Load() {
    if (library_ != nullptr) {
        return true;
    }
    PrepareGraphicsBeside(libraryPath_);
    // Never unloaded: the engine's threads live until the process ends.
    void* library = dlopen(libraryPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    start_ = reinterpret_cast<StartFunction>(dlsym(library, "TavEngineStart"));
    stop_ = reinterpret_cast<StopFunction>(dlsym(library, "TavEngineStop"));
    const auto functions =
        reinterpret_cast<FunctionsFunction>(dlsym(library, "TavEngineGetFunctions"));
    functions_ = functions != nullptr ? functions() : nullptr;
    if (start_ == nullptr || stop_ == nullptr || functions_ == nullptr ||
        functions_->size < sizeof(TavEngineFunctions)) {
        dlclose(library);
        return false;
    }
    library_ = library;
    return true;
}

std::string EngineLayerPathBesideThisLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&EngineLayerPathBesideThisLibrary), &info) == 0 ||
        info.dli_fname == nullptr) {
        return kTavEngineLayerName;
    }
    const std::string self = info.dli_fname;
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? kTavEngineLayerName
                                      : self.substr(0, slash + 1) + kTavEngineLayerName;
}
