#pragma once
// Public interface of the browser library libTavWebBrowser.so. Texts crossing it are
// NUL-terminated UTF-16 (const char16_t*); only functions are exported.
//
// The program creates CTavWebBrowser and Cookie objects itself and binds the library
// through import stubs, so their virtual functions stay inline here and their behaviour
// lives in exported non-virtual functions. Every operation does nothing (returning its
// neutral result) while the engine is not started.
#include "TavWinTypes.h"

#include <ctime>

// Sent to the host window with SendMessageW, lParam 0, while the browser waits: the
// address GetURL gives stays put until the handler returns.
// A load started and the main frame's address changed (after redirects, with #fragment).
constexpr UINT WM_BROWSER_LOADSTART = 0x466;
// A load ended and the main frame's address changed since the last notification.
constexpr UINT WM_BROWSER_LOADEND = 0x467;
// A load failed; wParam 1 when the connection timed out, else 0.
constexpr UINT WM_BROWSER_LOADERROR = 0x468;

namespace TavWebBrowser {

// Starts the browser engine once per process; later calls do nothing until a shutdown.
// The engine itself is bound on the first browser or cookie operation, so a run that
// shows no browser loads none of it.
TAV_EXPORT void CTavWebBrowserInit();
// Stops the engine; does nothing before an init.
TAV_EXPORT void CTavWebBrowserShutdown();
TAV_EXPORT bool IsCTavWebBrowserInitialized();

// One embedded browser window inside a host window of the dialog framework.
class CTavWebBrowser {
public:
    CTavWebBrowser() { InitHolder(); }
    // Does not close the window: DestroyBrowser does.
    virtual ~CTavWebBrowser() { ReleaseHolder(); }
    CTavWebBrowser(const CTavWebBrowser&) = delete;
    CTavWebBrowser& operator=(const CTavWebBrowser&) = delete;

    // Asks for a child window over `rect` (host client coordinates) that opens `url`; the
    // window appears later. A second call makes a second window and leaves the first one
    // open, reporting to its own host.
    TAV_EXPORT void CreateBrowser(HWND host, RECT rect, const char16_t* url);
    // Closes the window once it exists; before that it does nothing.
    TAV_EXPORT void DestroyBrowser();
    // Navigates unless `url` is the current address; nothing before the window exists
    // or after it closed.
    TAV_EXPORT void OpenURL(const char16_t* url) const;
    // The current address: null before the first load start; "" without a browser. The
    // text belongs to the browser and changes with the next notification: copy it.
    TAV_EXPORT const char16_t* GetURL() const;
    // The browser's window (still after it closed); 0 before it exists.
    TAV_EXPORT HWND GetBrowserHandle() const;

private:
    TAV_EXPORT void InitHolder();
    TAV_EXPORT void ReleaseHolder();

    void* holder_ = nullptr;
};

class Cookie;
// True as soon as the engine took the cookie; false when it did not within the wait
// (30 seconds, the setting BrowserCookieWaitSeconds), and at once without an engine.
// Events other than user input are handled meanwhile.
TAV_EXPORT bool SetCookie(const Cookie& cookie);
// Deletes the cookies of that name sent to `url` (every name when `name` is empty; every
// cookie when `url` is). True as soon as the engine is done, also when nothing matched;
// otherwise as SetCookie.
TAV_EXPORT bool DeleteCookie(const char16_t* url, const char16_t* name);

// One cookie for SetCookie. Copies are independent; empty texts read as "".
class Cookie {
public:
    Cookie() { InitData(); }
    Cookie(const Cookie& other) { CopyData(other); }
    Cookie& operator=(const Cookie& other) {
        AssignData(other);
        return *this;
    }
    virtual ~Cookie() { ReleaseData(); }

    // The address the cookie is set for; decides the host it is filed under.
    TAV_EXPORT void SetURL(const char16_t* url);
    TAV_EXPORT void SetName(const char16_t* name);
    TAV_EXPORT void SetValue(const char16_t* value);
    // Empty: a host-only cookie.
    TAV_EXPORT void SetDomain(const char16_t* domain);
    TAV_EXPORT void SetPath(const char16_t* path);
    TAV_EXPORT void SetSecure(bool secure);
    TAV_EXPORT void SetHttpOnly(bool httpOnly);
    // False: no expiry, the cookie lives until the engine stops.
    TAV_EXPORT void SetHasExpires(bool hasExpires);
    TAV_EXPORT void SetCreation(time_t creation);
    TAV_EXPORT void SetLastAccess(time_t lastAccess);
    TAV_EXPORT void SetExpires(time_t expires);

    // Valid until that field is set again or the cookie is destroyed.
    TAV_EXPORT const char16_t* GetURL();
    TAV_EXPORT const char16_t* GetName();
    TAV_EXPORT const char16_t* GetValue();
    TAV_EXPORT const char16_t* GetDomain();
    TAV_EXPORT const char16_t* GetPath();
    TAV_EXPORT bool GetSecure();
    TAV_EXPORT bool GetHttpOnly();
    TAV_EXPORT bool GetHasExpires();
    // 0 for a time never set.
    TAV_EXPORT time_t GetCreation();
    TAV_EXPORT time_t GetLastAccess();
    TAV_EXPORT time_t GetExpires();

private:
    friend bool SetCookie(const Cookie& cookie); // reads the record

    TAV_EXPORT void InitData();
    TAV_EXPORT void CopyData(const Cookie& other);
    TAV_EXPORT void AssignData(const Cookie& other);
    TAV_EXPORT void ReleaseData();

    void* data_ = nullptr;
};

} // namespace TavWebBrowser
