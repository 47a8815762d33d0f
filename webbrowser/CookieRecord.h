#pragma once
// The record behind a Cookie: the address beside the engine's own cookie structure.
#include "engine/EngineTypes.h"

struct CookieData {
    TavEngineString url;
    TavEngineCookie cookie;
};

// Deep copy into `target`, replacing what it held.
void CopyCookieData(const CookieData& source, CookieData& target);
void ClearCookieData(CookieData& data);
