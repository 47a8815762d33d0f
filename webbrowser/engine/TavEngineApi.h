#pragma once
// C interface of the engine layer library (libTavWebEngine.so), which the browser
// library loads on first use. It keeps QtWebEngine out of every process that shows no
// browser.
#include "TavWinTypes.h"

#include <cstdint>

inline constexpr const char* kTavEngineLayerName = "libTavWebEngine.so";

struct TavEngineSettings {
    uint32_t size;
    int32_t multiThreadedMessageLoop;
};

extern "C" {
// Starts the engine in a process whose GUI application exists; false when it cannot.
TAV_EXPORT bool TavEngineStart(const TavEngineSettings* settings);
TAV_EXPORT void TavEngineStop();
}
