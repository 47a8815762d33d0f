#pragma once
// The client of one browser window: records the window, tells the host window about
// address changes and load errors, and places popups over the host window.
#include "engine/TavEngineApi.h"

#include <atomic>
#include <mutex>

class BrowserClientHandler final : public TavEngineClient,
                                   public TavEngineLifeSpanHandler,
                                   public TavEngineLoadHandler {
public:
    BrowserClientHandler() = default;
    BrowserClientHandler(const BrowserClientHandler&) = delete;
    BrowserClientHandler& operator=(const BrowserClientHandler&) = delete;

    void AddRef() override;
    void Release() override;
    TavEngineLifeSpanHandler* GetLifeSpanHandler() override { return this; }
    TavEngineLoadHandler* GetLoadHandler() override { return this; }

    bool OnBeforePopup(TavEngineBrowser* opener, TavEngineWindowInfo* popup) override;
    void OnAfterCreated(TavEngineBrowser* browser) override;
    void OnBeforeClose(TavEngineBrowser* browser) override;
    void OnLoadStart(TavEngineBrowser* browser) override;
    void OnLoadEnd(TavEngineBrowser* browser, int httpStatus) override;
    void OnLoadError(TavEngineBrowser* browser, int errorCode, const char16_t* failedUrl) override;

    void SetMainHwnd(HWND window);
    HWND GetMainHwnd() const { return mainWindow_; }
    // The main browser while its window is open; null before and after.
    TavEngineBrowser* GetBrowser() const { return browser_; }
    HWND GetBrowserHwnd() const { return browserWindow_; }
    // The last main-frame address a load notification saw; null before the first.
    const char16_t* GetCurrentUrl() const { return currentUrl_.text; }
    // Whether `url` is that address, unit for unit (never before the first).
    bool IsCurrentUrl(const char16_t* url) const;

private:
    ~BrowserClientHandler();
    void NotifyIfAddressChanged(TavEngineBrowser* browser, UINT message);

    TavEngineBrowser* browser_ = nullptr;
    HWND mainWindow_ = 0;
    HWND browserWindow_ = 0;
    TavEngineString currentUrl_{};
    std::atomic<long> references_{1};
    // Recursive: a host handling a notification may run a nested event loop that
    // delivers the next one on this same thread.
    std::recursive_mutex lock_;
};
