#pragma once
// What the parts of the engine layer share.
#include "TavEngineApi.h"

// Between a start and a stop.
bool EngineStarted();

bool EngineCreateBrowser(const TavEngineWindowInfo* window, TavEngineClient* client,
                         const char16_t* url);
bool EnginePostTask(int threadId, TavEngineTask* task);
bool EngineWaitUntil(bool (*isDone)(void* context), void* context, uint32_t timeoutMs);
