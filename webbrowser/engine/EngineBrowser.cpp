/*
 * Implements the engine layer's browser object on QtWebEngine. EngineCreateBrowser queues creation
 * on the event loop, CreateWindow builds an EngineView inside a framework window and wires the
 * page's signals, and those signals become load start, end and error calls on the client's load
 * handler. Lifetime is counted: a browser starts with one reference that Close or a failed
 * CreateWindow drops, and Hold pins it across each client callback because a client may close it.
 * A set of open browsers lets CloseAllBrowsers close them at engine stop. Popups are browsers that
 * OpenPopup makes on the opener's client.
 */
#include "EngineBrowser.h"

#include "EngineState.h"
#include "EngineView.h"
#include "TavAtlHostedWindows.h"
#include "TavAtlWindows.h"

#include <QApplication>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr DWORD kChildStyle = 0x40000000;   // WS_CHILD
constexpr DWORD kVisibleStyle = 0x10000000; // WS_VISIBLE
// What a popup gets unless its opener's client says otherwise: WS_OVERLAPPEDWINDOW,
// WS_VISIBLE.
constexpr DWORD kPopupStyle = 0x10CF0000;

// Holds browsers from CreateWindow until their Close. The raw pointers stay valid because Close
// erases a browser before it drops its own reference.
std::set<EngineBrowser*>& OpenBrowsers() {
    static std::set<EngineBrowser*> browsers;
    return browsers;
}

QString ToQString(const char16_t* text) {
    return QString::fromUtf16(text != nullptr ? text : u"");
}

// Keeps a browser while its client is told something: the client may close it.
class Hold {
public:
    // Adds a reference on construction and drops it at scope exit, so a Release made inside a
    // callback cannot delete the browser before the calling method returns.
    explicit Hold(TavEngineBrowser* browser) : browser_(browser) { browser_->AddRef(); }
    ~Hold() { browser_->Release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    TavEngineBrowser* browser_;
};

} // namespace

// window_.windowName is emptied before the set, so this copy gets its own text rather than the
// caller's, and the destructor clears only that text.
EngineBrowser::EngineBrowser(TavEngineClient* client, const TavEngineWindowInfo& window, bool popup)
    : client_(client), window_(window), popup_(popup) {
    client_->AddRef();
    window_.windowName = TavEngineString{};
    TavEngineStringSet(window.windowName.text, window.windowName.length, &window_.windowName);
}

EngineBrowser::~EngineBrowser() {
    TavEngineStringClear(&window_.windowName);
    if (client_ != nullptr) {
        client_->Release();
    }
}

void EngineBrowser::AddRef() {
    ++references_;
}

// Deletes at zero. The count starts at 1 for the engine's own reference, which Close or a failed
// CreateWindow drops.
void EngineBrowser::Release() {
    if (--references_ == 0) {
        delete this;
    }
}

// Gives an empty text before the view exists or after it is gone: view_ is a QPointer, so a
// deleted view reads as null.
void EngineBrowser::GetMainFrameUrl(TavEngineString* url) {
    // Fully encoded keeps the escapes of the address as the server sent them.
    const QString address = view_ ? view_->page()->url().toString(QUrl::FullyEncoded) : QString();
    TavEngineStringSet(reinterpret_cast<const char16_t*>(address.utf16()),
                       static_cast<size_t>(address.size()), url);
}

// A closed browser, or one without a view, ignores loads. While a taken-over page loads its blank
// document, only the latest requested address is kept, and it is loaded when that load ends.
void EngineBrowser::LoadMainFrameUrl(const char16_t* url) {
    if (closed_ || !view_) {
        return;
    }
    if (blankLoading_) {
        pendingUrl_ = ToQString(url);
        return;
    }
    view_->load(QUrl(ToQString(url)));
}

// A navigation started while the page's blank document still loads is reported neither as
// started nor as ended, a failure included: the browser's own loads wait for that end.
void EngineBrowser::AfterBlankLoad() {
    blankLoading_ = true;
    connections_.push_back(QObject::connect(
        view_->page(), &QWebEnginePage::loadingChanged, view_,
        [this](const QWebEngineLoadingInfo& info) {
            // The first status other than a start ends the blank load, whether it succeeded,
            // failed or stopped. Only then are the regular notifications connected, so the blank
            // document's own end is never reported.
            if (!blankLoading_ || info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                return;
            }
            blankLoading_ = false;
            ConnectNotifications();
            // The pending address is taken and cleared in one step, then loaded. When nothing was
            // requested during the blank load, nothing is loaded.
            if (const QString url = std::exchange(pendingUrl_, QString()); !url.isEmpty()) {
                view_->load(QUrl(url));
            }
        }));
}

// Fails without a started engine, or for a child style whose parent handle names no framework
// widget. A failure marks the browser closed and drops the engine's reference, which deletes it
// unless a Hold is active.
bool EngineBrowser::CreateWindow() {
    auto* parent = static_cast<QWidget*>(TavAtlWidgetFromHandle(window_.parentWindow));
    const bool child = (window_.style & kChildStyle) != 0;
    if (!EngineStarted() || (child && parent == nullptr)) {
        closed_ = true;
        Release();
        return false;
    }
    view_ = new EngineView(this, parent);
    // A popup's page is the one its opener made for it.
    std::unique_ptr<QWebEnginePage> spare = popup_ ? nullptr : TakeSparePage();
    // When TakeSparePage gives a page, the view is made its parent, so the view owns it once the
    // unique_ptr lets go.
    if (spare) {
        spare->setParent(view_);
        view_->setPage(spare.release());
    }
    // Without WS_CHILD the view becomes a top-level window titled with windowName.
    if (!child) {
        view_->setWindowFlag(Qt::Window);
        view_->setWindowTitle(QString::fromUtf16(
            window_.windowName.text, static_cast<qsizetype>(window_.windowName.length)));
    }
    view_->move(window_.x, window_.y);
    // Negative sizes are clamped to 0; for example, a width of -5 gives 0.
    view_->resize(std::max(window_.width, 0), std::max(window_.height, 0));
    // The framework handle routes window messages to HandleMessage with this browser as context.
    handle_ = TavAtlAttachWindow(view_, &EngineBrowser::HandleMessage, this);
    // The browser enters the open set before after-created is reported, so CloseAllBrowsers can
    // reach it from then on.
    OpenBrowsers().insert(this);
    // A page still loading at this point is the taken-over page's blank document, so notifications
    // wait for its end.
    if (view_->page()->isLoading()) {
        AfterBlankLoad();
    } else {
        ConnectNotifications();
    }
    if ((window_.style & kVisibleStyle) != 0) {
        view_->show();
        if (!child) {
            // The size asked for is the outer one: the frame comes off the page's area
            // once the window system has told it.
            const QSize frame = view_->frameGeometry().size() - view_->size();
            view_->resize(std::max(window_.width - frame.width(), 0),
                          std::max(window_.height - frame.height(), 0));
            view_->move(window_.x, window_.y);
        }
    }
    // The Hold covers OnAfterCreated: the handler may close the browser, and the result then
    // reports false through closed_.
    Hold hold(this);
    if (TavEngineLifeSpanHandler* handler = client_->GetLifeSpanHandler()) {
        handler->OnAfterCreated(this);
    }
    return !closed_;
}

// The popup starts at the opener's top-level frame position, with the view's size and the popup
// style. OnBeforePopup may edit that info or return true to cancel, and a close made inside it
// stops the popup too.
EngineView* EngineBrowser::OpenPopup() {
    if (closed_) {
        return nullptr;
    }
    Hold hold(this);
    TavEngineWindowInfo popup{};
    popup.style = kPopupStyle;
    const QRect opener = view_->window()->frameGeometry();
    popup.x = opener.x();
    popup.y = opener.y();
    popup.width = view_->width();
    popup.height = view_->height();
    TavEngineLifeSpanHandler* handler = client_->GetLifeSpanHandler();
    const bool cancelled = handler != nullptr && handler->OnBeforePopup(this, &popup);
    EngineView* view = nullptr;
    if (!cancelled && !closed_) {
        // The popup shares the opener's client. If its CreateWindow fails, the popup drops its
        // initial reference, and the end of popupHold deletes it.
        auto* browser = new EngineBrowser(client_, popup, true);
        Hold popupHold(browser);
        view = browser->CreateWindow() ? browser->View() : nullptr;
    }
    // Frees any window name the handler wrote into the info; the new browser took its own copy in
    // its constructor.
    TavEngineStringClear(&popup.windowName);
    return view;
}

// Runs once. It erases the browser from the open set, cuts every page signal, detaches the
// framework window, reports before-close, drops the client and finally the engine's own reference.
// The Hold keeps the object alive until the method ends.
void EngineBrowser::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    OpenBrowsers().erase(this);
    Hold hold(this);
    for (const QMetaObject::Connection& connection : connections_) {
        QObject::disconnect(connection);
    }
    connections_.clear();
    if (view_) {
        // The handle stays until the window is gone, but no longer reaches this browser.
        TavAtlAttachWindow(view_, nullptr, nullptr);
        view_->Detach();
    }
    if (TavEngineLifeSpanHandler* handler = client_->GetLifeSpanHandler()) {
        handler->OnBeforeClose(this);
    }
    // The client is released after before-close, and client_ is left null so the destructor does
    // not release it a second time.
    std::exchange(client_, nullptr)->Release();
    if (view_) {
        view_->hide();
        // Later: the close may come from inside one of the view's own signals.
        view_->deleteLater();
    }
    Release();
}

// The connections are stored so Close can cut them. Each one uses the view as context, so it also
// ends when the view is destroyed.
void EngineBrowser::ConnectNotifications() {
    QWebEnginePage* page = view_->page();
    EngineView* view = view_;
    connections_.push_back(
        QObject::connect(page, &QWebEnginePage::loadingChanged, view,
                         [this](const QWebEngineLoadingInfo& info) { OnLoadingChanged(info); }));
    connections_.push_back(
        QObject::connect(page, &QWebEnginePage::urlChanged, view, [this] { OnUrlChanged(); }));
    connections_.push_back(
        QObject::connect(page, &QWebEnginePage::windowCloseRequested, view, [this] { Close(); }));
    // The host window took the browser's window with it.
    connections_.push_back(QObject::connect(view, &QObject::destroyed, view, [this] {
        // view_ is cleared before Close, so Close skips detaching, hiding and deleting the view.
        view_ = nullptr;
        Close();
    }));
}

// Maps Qt load states to the client. An error in the HTTP status domain counts as a finished load
// with that code, and any other failure as a load error with the failing address; for example, a
// 404 page gives OnLoadEnd with 404.
void EngineBrowser::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
    Hold hold(this);
    TavEngineLoadHandler* handler = client_->GetLoadHandler();
    if (handler == nullptr) {
        return;
    }
    const bool httpStatus = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // The next address change after this report becomes a second load start, so the host reads
        // the committed address.
        awaitingCommit_ = true;
        handler->OnLoadStart(this);
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        awaitingCommit_ = false;
        // A success outside the HTTP status domain is reported as 200.
        handler->OnLoadEnd(this, httpStatus ? info.errorCode() : 200);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        awaitingCommit_ = false;
        if (httpStatus) {
            handler->OnLoadEnd(this, info.errorCode());
        } else {
            const QString failed = info.url().toString(QUrl::FullyEncoded);
            handler->OnLoadError(this, info.errorCode(),
                                 reinterpret_cast<const char16_t*>(failed.utf16()));
        }
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // Superseded or stopped: not a failure of the page.
        awaitingCommit_ = false;
        break;
    }
}

void EngineBrowser::OnUrlChanged() {
    if (!awaitingCommit_) {
        return; // a fragment or script change within the document
    }
    // The flag is cleared before reporting, so further address changes in the same document stay
    // silent.
    awaitingCommit_ = false;
    Hold hold(this);
    if (TavEngineLoadHandler* handler = client_->GetLoadHandler()) {
        handler->OnLoadStart(this);
    }
}

// Handles only WM_CLOSE, and returns 0 for every message. Close detaches the handle first, so
// later messages no longer reach a browser that may be gone.
LRESULT EngineBrowser::HandleMessage(void* context, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) {
        static_cast<EngineBrowser*>(context)->Close();
    }
    return 0;
}

void CloseAllBrowsers() {
    // Iterates a copy because each Close erases from the set.
    const std::set<EngineBrowser*> open = OpenBrowsers();
    for (EngineBrowser* browser : open) {
        browser->Close();
    }
}

bool EngineCreateBrowser(const TavEngineWindowInfo* window, TavEngineClient* client,
                         const char16_t* url) {
    // False without a started engine, window info or client, or when the application is not a
    // QApplication, which widgets need. Otherwise true says only that creation was queued.
    if (!EngineStarted() || window == nullptr || client == nullptr ||
        qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    auto* browser = new EngineBrowser(client, *window, false);
    // The address is copied because the caller's text need not outlive this call.
    const std::u16string address = url != nullptr ? std::u16string(url) : std::u16string();
    // Asynchronous like the engine it stands for: the window appears on a later turn of
    // the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [browser, address] {
            // A failed CreateWindow drops the browser's own reference; the Hold keeps it alive
            // until the lambda ends, and it is deleted then.
            Hold hold(browser);
            if (browser->CreateWindow() && !address.empty()) {
                browser->LoadMainFrameUrl(address.c_str());
            }
        },
        Qt::QueuedConnection);
    return true;
}
