#pragma once
// What the parts of the engine layer share.
#include "TavEngineApi.h"

#include <memory>

class QWebEnginePage;

// Between a start and a stop.
bool EngineStarted();
// The blank page started for the cookie store, if no browser has taken it yet. A browser
// that loads its address in it keeps the page's renderer process instead of starting one.
std::unique_ptr<QWebEnginePage> TakeSparePage();

bool EngineCreateBrowser(const TavEngineWindowInfo* window, TavEngineClient* client,
                         const char16_t* url);
bool EnginePostTask(int threadId, TavEngineTask* task);
bool EngineWaitUntil(bool (*isDone)(void* context), void* context, uint32_t timeoutMs);
