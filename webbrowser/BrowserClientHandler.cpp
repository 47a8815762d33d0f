/*
 * Implements the engine client for one browser window. It counts its own references and holds one
 * reference to the main, non-popup browser from creation to close. It sends the host window
 * WM_BROWSER_* messages when the main-frame address changes or a load fails, and places popups
 * using the host's rectangle, parent and title.
 */
#include "BrowserClientHandler.h"

#include "TavAtlHostedWindows.h"
#include "TavAtlWindows.h"
#include "TavWebBrowser.h"

#include <utility>

namespace {

// WS_OVERLAPPEDWINDOW, WS_CLIPCHILDREN, WS_CLIPSIBLINGS, WS_VISIBLE.
constexpr DWORD kPopupStyle = 0x16CF0000;
// GetWindowTextW cuts longer titles to fit this many units, terminator included.
constexpr int kTitleBufferUnits = 1024;
// A load error with this code reaches the host as wParam 1; all other codes give 0.
constexpr int kConnectionTimedOut = -118;

} // namespace

BrowserClientHandler::~BrowserClientHandler() {
    if (browser_ != nullptr) {
        browser_->Release();
    }
    TavEngineStringClear(&currentUrl_);
}

void BrowserClientHandler::AddRef() {
    ++references_;
}

void BrowserClientHandler::Release() {
    // The count starts at 1 from construction; the object deletes itself when it reaches zero.
    if (--references_ == 0) {
        delete this;
    }
}

void BrowserClientHandler::SetMainHwnd(HWND window) {
    std::lock_guard guard(lock_);
    mainWindow_ = window;
}

bool BrowserClientHandler::IsCurrentUrl(const char16_t* url) const {
    if (currentUrl_.text == nullptr) {
        return false;
    }
    // Wraps the caller's text without copying, so the comparison runs on a borrowed buffer that is
    // not freed here.
    const TavEngineString given{const_cast<char16_t*>(url), TavEngineTextLength(url), nullptr};
    return TavEngineStringCompare(&given, &currentUrl_) == 0;
}

bool BrowserClientHandler::OnBeforePopup(TavEngineBrowser*, TavEngineWindowInfo* popup) {
    std::lock_guard guard(lock_);
    if (mainWindow_ != 0) {
        popup->style = kPopupStyle;
        // If the host rectangle cannot be read, the popup keeps the engine's position and size.
        if (RECT host{}; GetWindowRect(mainWindow_, &host)) {
            popup->x = host.left;
            popup->y = host.top;
            popup->width = host.right - host.left;
            popup->height = host.bottom - host.top;
        }
        popup->parentWindow = mainWindow_;
        char16_t title[kTitleBufferUnits];
        const int length = GetWindowTextW(mainWindow_, title, kTitleBufferUnits);
        TavEngineStringSet(title, static_cast<size_t>(length), &popup->windowName);
    }
    return false;
}

void BrowserClientHandler::OnAfterCreated(TavEngineBrowser* browser) {
    std::lock_guard guard(lock_);
    // Popups are not tracked; only the main browser becomes browser_.
    if (browser->IsPopup()) {
        return;
    }
    // Takes the new reference before dropping the old one, so reporting the same browser again
    // cannot free it.
    browser->AddRef();
    if (browser_ != nullptr) {
        browser_->Release();
    }
    browser_ = browser;
    browserWindow_ = browser->GetWindowHandle();
}

void BrowserClientHandler::OnBeforeClose(TavEngineBrowser* browser) {
    // browserWindow_ keeps the closed window's handle.
    if (browserWindow_ == browser->GetWindowHandle() && browser_ != nullptr) {
        // browser_ is cleared before the release, so GetBrowser returns null once the main window
        // closes.
        std::exchange(browser_, nullptr)->Release();
    }
}

void BrowserClientHandler::OnLoadStart(TavEngineBrowser* browser) {
    NotifyIfAddressChanged(browser, WM_BROWSER_LOADSTART);
}

void BrowserClientHandler::OnLoadEnd(TavEngineBrowser* browser, int) {
    NotifyIfAddressChanged(browser, WM_BROWSER_LOADEND);
}

void BrowserClientHandler::OnLoadError(TavEngineBrowser*, int errorCode, const char16_t*) {
    SendMessageW(mainWindow_, WM_BROWSER_LOADERROR, errorCode == kConnectionTimedOut ? 1 : 0, 0);
}

void BrowserClientHandler::NotifyIfAddressChanged(TavEngineBrowser* browser, UINT message) {
    std::lock_guard guard(lock_);
    if (browser == nullptr) {
        return;
    }
    // Popups report here too and share the one address.
    TavEngineString address{};
    browser->GetMainFrameUrl(&address);
    // An unchanged address is freed and sends nothing, so a load start and a load end at the same
    // address notify only once.
    if (TavEngineStringCompare(&address, &currentUrl_) == 0) {
        TavEngineStringClear(&address);
        return;
    }
    TavEngineStringClear(&currentUrl_);
    // currentUrl_ takes over the engine's string, which is freed on the next change or in the
    // destructor.
    currentUrl_ = address;
    // The host reads GetURL while this waits, under the lock.
    SendMessageW(mainWindow_, message, 0, 0);
}
