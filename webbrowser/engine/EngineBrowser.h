#pragma once
// A browser of the engine layer: a QWebEngineView in a framework window, reporting to its
// client.
#include "EngineView.h"
#include "TavEngineApi.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <vector>

class QWebEngineLoadingInfo;

class EngineBrowser final : public TavEngineBrowser {
public:
    // Takes a reference to the client; the window is made by CreateWindow.
    EngineBrowser(TavEngineClient* client, const TavEngineWindowInfo& window, bool popup);

    void AddRef() override;
    void Release() override;
    bool IsPopup() override { return popup_; }
    HWND GetWindowHandle() override { return handle_; }
    void GetMainFrameUrl(TavEngineString* url) override;
    void LoadMainFrameUrl(const char16_t* url) override;

    // Makes the window and reports after-created; false (and the browser released) when
    // the window cannot be made.
    bool CreateWindow();
    EngineView* View() const { return view_; }
    // A page asks for a window: a popup browser reporting to the same client, or null.
    EngineView* OpenPopup();
    // Reports before-close once, then lets the window go.
    void Close();

private:
    ~EngineBrowser();
    void ConnectNotifications();
    // The page taken over still loads its blank document: notifications and loads wait.
    void AfterBlankLoad();
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnUrlChanged();
    static LRESULT HandleMessage(void* context, UINT message, WPARAM wParam, LPARAM lParam);

    std::atomic<long> references_{1}; // the engine's own, dropped at the close
    TavEngineClient* client_;
    TavEngineWindowInfo window_{};
    bool popup_;
    bool closed_ = false;
    // Set when a navigation starts: its first address change is the commit.
    bool awaitingCommit_ = false;
    bool blankLoading_ = false;
    QString pendingUrl_; // asked for while the blank document loaded
    QPointer<EngineView> view_;
    std::vector<QMetaObject::Connection> connections_;
    HWND handle_ = 0;
};

// Closes every browser still open (engine stop).
void CloseAllBrowsers();
