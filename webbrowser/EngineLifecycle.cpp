/*
 * Builds the start settings, and starts or stops an engine layer behind a flag, so repeated inits
 * and shutdowns reach the engine only once.
 */
#include "EngineLifecycle.h"

TavEngineSettings DefaultEngineSettings() {
    TavEngineSettings settings{};
    settings.size = sizeof(TavEngineSettings);
    settings.multiThreadedMessageLoop = 1;
    return settings;
}

void EngineLifecycle::Init() {
    if (initialized_) {
        return;
    }
    engine_.Start(DefaultEngineSettings());
    initialized_ = true;
}

void EngineLifecycle::Shutdown() {
    if (!initialized_) {
        return;
    }
    initialized_ = false;
    engine_.Stop();
}
