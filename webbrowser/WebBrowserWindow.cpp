// CTavWebBrowser: one browser window and the handler that reports for it.
#include "BrowserClientHandler.h"
#include "LibraryState.h"
#include "TavAtlWindows.h"
#include "TavWebBrowser.h"

#include <new>

namespace {

// WS_CHILD, WS_VISIBLE, WS_CLIPCHILDREN, WS_CLIPSIBLINGS, WS_TABSTOP.
constexpr DWORD kBrowserStyle = 0x56010000;

// The heap holder behind CTavWebBrowser: one counted reference to the latest handler.
struct HandlerHolder {
    BrowserClientHandler* handler = nullptr;
};

BrowserClientHandler* HandlerOf(void* holder) {
    return holder != nullptr ? static_cast<HandlerHolder*>(holder)->handler : nullptr;
}

} // namespace

namespace TavWebBrowser {

void CTavWebBrowser::InitHolder() {
    holder_ = new (std::nothrow) HandlerHolder;
}

void CTavWebBrowser::ReleaseHolder() {
    auto* holder = static_cast<HandlerHolder*>(holder_);
    if (holder != nullptr && holder->handler != nullptr) {
        holder->handler->Release();
    }
    delete holder;
    holder_ = nullptr;
}

void CTavWebBrowser::CreateBrowser(HWND host, RECT rect, const char16_t* url) {
    auto* holder = static_cast<HandlerHolder*>(holder_);
    if (!LibraryInitialized() || holder == nullptr) {
        return;
    }
    auto* handler = new (std::nothrow) BrowserClientHandler;
    if (handler == nullptr) {
        return;
    }
    // The earlier handler lives on while its window is open, reporting to its own host.
    if (holder->handler != nullptr) {
        holder->handler->Release();
    }
    holder->handler = handler;
    handler->SetMainHwnd(host);

    TavEngineWindowInfo window{};
    window.style = kBrowserStyle;
    window.x = rect.left;
    window.y = rect.top;
    window.width = rect.right - rect.left;
    window.height = rect.bottom - rect.top;
    window.parentWindow = host;
    // Asynchronous, and a failure shows only as a window that never comes.
    if (const TavEngineFunctions* engine = BoundEngine()) {
        engine->createBrowser(&window, handler, url);
    }
}

void CTavWebBrowser::DestroyBrowser() {
    const BrowserClientHandler* handler = HandlerOf(holder_);
    if (LibraryInitialized() && handler != nullptr && handler->GetBrowserHwnd() != 0) {
        SendMessageW(handler->GetBrowserHwnd(), WM_CLOSE, 0, 0);
    }
}

void CTavWebBrowser::OpenURL(const char16_t* url) const {
    const BrowserClientHandler* handler = HandlerOf(holder_);
    if (!LibraryInitialized() || handler == nullptr || url == nullptr ||
        handler->IsCurrentUrl(url)) {
        return;
    }
    if (TavEngineBrowser* browser = handler->GetBrowser()) {
        browser->LoadMainFrameUrl(url);
    }
}

const char16_t* CTavWebBrowser::GetURL() const {
    const BrowserClientHandler* handler = HandlerOf(holder_);
    if (!LibraryInitialized() || handler == nullptr) {
        return u"";
    }
    return handler->GetCurrentUrl();
}

HWND CTavWebBrowser::GetBrowserHandle() const {
    const BrowserClientHandler* handler = HandlerOf(holder_);
    return LibraryInitialized() && handler != nullptr ? handler->GetBrowserHwnd() : 0;
}

} // namespace TavWebBrowser
