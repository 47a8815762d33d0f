#pragma once
// The browser engine as the library drives it: started once, stopped once.
#include "engine/TavEngineApi.h"

class EngineLayer {
public:
    virtual ~EngineLayer() = default;
    // Returns the engine's answer to the start; callers may ignore it.
    virtual bool Start(const TavEngineSettings& settings) = 0;
    virtual void Stop() = 0;
};

// Settings of every start: the engine runs its own message loop thread, nothing else set
// (in-memory cache, default agent, locale and logging).
TavEngineSettings DefaultEngineSettings();
