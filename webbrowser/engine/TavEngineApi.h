#pragma once
// Interface of the engine layer library (libTavWebEngine.so), which the browser library
// loads on first use. It keeps QtWebEngine out of every process that shows no browser.
//
// Everything here runs on the engine's UI thread, which is the GUI thread of the process:
// notifications arrive there, tasks run there, and the waits let them in.
#include "EngineTypes.h"
#include "TavWinTypes.h"

#include <cstdint>

inline constexpr const char* kTavEngineLayerName = "libTavWebEngine.so";
// Loaded and prepared before the engine layer (TavEnginePrepareGraphics): QtWebEngine checks
// for a shared GL context as soon as it is loaded.
inline constexpr const char* kTavEngineGraphicsName = "libTavEngineGraphics.so";

struct TavEngineSettings {
    uint32_t size;
    int32_t multiThreadedMessageLoop;
};

// Window of a browser: a child (WS_CHILD) over x, y, width, height of parentWindow's client
// area, or a top-level window owned by parentWindow, placed on the screen.
struct TavEngineWindowInfo {
    DWORD exStyle;
    TavEngineString windowName; // title of a top-level window
    DWORD style;
    int x;
    int y;
    int width;
    int height;
    HWND parentWindow;
};

// Counted references: whoever keeps a pointer beyond a call takes a reference.
class TavEngineCounted {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~TavEngineCounted() = default;
};

class TavEngineBrowser : public TavEngineCounted {
public:
    virtual bool IsPopup() = 0;
    // The framework handle of the browser's window; it names the closed window after
    // the close.
    virtual HWND GetWindowHandle() = 0;
    // Address of the main frame's current document (after redirects, with its #fragment);
    // empty before the first commit.
    virtual void GetMainFrameUrl(TavEngineString* url) = 0;
    // Navigates the main frame; nothing once the browser is closed.
    virtual void LoadMainFrameUrl(const char16_t* url) = 0;

protected:
    ~TavEngineBrowser() = default;
};

class TavEngineLifeSpanHandler {
public:
    // A page opens a window. `popup` holds the engine's proposal; the handler may change
    // it. Returning true cancels the window. The popup reports to the opener's client.
    virtual bool OnBeforePopup(TavEngineBrowser* opener, TavEngineWindowInfo* popup) = 0;
    virtual void OnAfterCreated(TavEngineBrowser* browser) = 0;
    // The window is closing; no notification follows.
    virtual void OnBeforeClose(TavEngineBrowser* browser) = 0;

protected:
    ~TavEngineLifeSpanHandler() = default;
};

class TavEngineLoadHandler {
public:
    // A navigation of the main frame started, and again when it committed its document.
    virtual void OnLoadStart(TavEngineBrowser* browser) = 0;
    virtual void OnLoadEnd(TavEngineBrowser* browser, int httpStatus) = 0;
    // Chromium's network error code (-105 unknown host, -118 timed out, ...). The page
    // stays empty: the engine shows no error page of its own.
    virtual void OnLoadError(TavEngineBrowser* browser, int errorCode,
                             const char16_t* failedUrl) = 0;

protected:
    ~TavEngineLoadHandler() = default;
};

// A browser's client; a null handler means the engine's default behaviour.
class TavEngineClient : public TavEngineCounted {
public:
    virtual TavEngineLifeSpanHandler* GetLifeSpanHandler() = 0;
    virtual TavEngineLoadHandler* GetLoadHandler() = 0;

protected:
    ~TavEngineClient() = default;
};

class TavEngineTask : public TavEngineCounted {
public:
    virtual void Execute() = 0;

protected:
    ~TavEngineTask() = default;
};

// Outcome of one cookie operation: Complete is called at most once, then the engine drops
// its reference.
class TavEngineCompletion : public TavEngineCounted {
public:
    virtual void Complete(bool success) = 0;

protected:
    ~TavEngineCompletion() = default;
};

inline constexpr int kTavEngineIoThread = 1;

struct TavEngineFunctions {
    uint32_t size;
    // Creates the window asynchronously; after-created follows on success. False when the
    // engine cannot take the request (not started, no GUI application).
    bool (*createBrowser)(const TavEngineWindowInfo* window, TavEngineClient* client,
                          const char16_t* url);
    // Runs the task once, later, on the engine thread of that id; false when not queued.
    bool (*postTask)(int threadId, TavEngineTask* task);
    // Completes with true once the cookie store has taken the cookie; a cookie it refuses
    // completes with false or not at all.
    void (*setCookie)(const char16_t* url, const TavEngineCookie* cookie,
                      TavEngineCompletion* done);
    // Deletes the cookies of that name sent to `url` (every name when `name` is null or
    // empty; every cookie when `url` is); completes with true once done.
    void (*deleteCookies)(const char16_t* url, const char16_t* name, TavEngineCompletion* done);
    // Handles events other than user input until isDone(context) or the wall-clock time
    // is up; returns isDone(context).
    bool (*waitUntil)(bool (*isDone)(void* context), void* context, uint32_t timeoutMs);
};

extern "C" {
// Starts the engine in a process whose GUI application exists; false when it cannot.
TAV_EXPORT bool TavEngineStart(const TavEngineSettings* settings);
// Closes the browsers still open and ends what is pending.
TAV_EXPORT void TavEngineStop();
TAV_EXPORT const TavEngineFunctions* TavEngineGetFunctions();
// In the graphics library: the context the engine's views share (EngineGraphics.h).
TAV_EXPORT void TavEnginePrepareGraphics();
}
