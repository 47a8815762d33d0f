#pragma once
// How long SetCookie and DeleteCookie wait for the engine.
#include <cstdint>

// The setting BrowserCookieWaitSeconds (default 30), read at each call.
uint32_t CookieWaitMilliseconds();
