#pragma once
// The process-wide "initialized" flag and the engine start and stop it guards.
#include "EngineLayer.h"

class EngineLifecycle {
public:
    explicit EngineLifecycle(EngineLayer& engine) : engine_(engine) {}

    // Starts the engine unless started; the flag is set whatever the engine answers.
    void Init();
    // Clears the flag first, then stops the engine; nothing before an init.
    void Shutdown();
    bool IsInitialized() const { return initialized_; }

private:
    EngineLayer& engine_;
    bool initialized_ = false;
};
