#include "CookieWait.h"

#include "TavBL.h"

#include <algorithm>

namespace {

constexpr DWORD kDefaultSeconds = 30;
// A day: more is a mistake, and the milliseconds must fit.
constexpr DWORD kLongestSeconds = 24 * 60 * 60;

} // namespace

uint32_t CookieWaitMilliseconds() {
    CTavRegistry registry(u"Software\\TAV\\TavTwitter\\8.0\\Services", HKEY_CURRENT_USER, 0);
    DWORD seconds = kDefaultSeconds;
    if (!registry.GetDwordValue(nullptr, u"BrowserCookieWaitSeconds", seconds)) {
        seconds = kDefaultSeconds;
    }
    return std::min(seconds, kLongestSeconds) * 1000;
}
