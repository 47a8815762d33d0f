#pragma once
// Binds the engine layer library on first use. A start only records the settings: the
// library (QtWebEngine and Chromium behind it) is loaded and started when a browser or
// cookie operation first needs the engine.
#include "EngineLayer.h"

#include <string>

class DeferredEngineLayer : public EngineLayer {
public:
    explicit DeferredEngineLayer(std::string libraryPath) : libraryPath_(std::move(libraryPath)) {}

    bool Start(const TavEngineSettings& settings) override;
    void Stop() override;

    // Loads and starts the engine when a start is pending; false when it cannot be
    // loaded or no start is pending.
    bool Bind();
    // The engine's functions once bound; null before.
    const TavEngineFunctions* Functions() const { return running_ ? functions_ : nullptr; }

private:
    using StartFunction = bool (*)(const TavEngineSettings*);
    using StopFunction = void (*)();
    using FunctionsFunction = const TavEngineFunctions* (*)();

    bool Load();

    std::string libraryPath_;
    TavEngineSettings settings_{};
    bool startPending_ = false;
    bool running_ = false;
    void* library_ = nullptr;
    StartFunction start_ = nullptr;
    StopFunction stop_ = nullptr;
    const TavEngineFunctions* functions_ = nullptr;
};

// The engine layer library installed beside this library.
std::string EngineLayerPathBesideThisLibrary();
