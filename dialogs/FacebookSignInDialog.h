#pragma once
// Signs a Facebook account in inside an embedded browser that fills the whole window: the
// authorise page of the program's application, then the redirect page with the token or the
// error (facebook/FacebookRedirect.h). DoModal gives IDOK with accessToken, or IDCANCEL with
// failureKind. The dialog shows no message; its callers do.
#include "ProgramDialog.h"
#include "TavWebBrowser.h"

#include <string>

class FacebookSignInDialog : public ProgramDialog {
public:
    // Why the dialog ended without a token.
    enum FailureKind {
        kDeclinedOrClosed = 0,
        kSignInFailed = 1, // also a page that failed to load
        kTimedOut = 2,
    };

    explicit FacebookSignInDialog(HWND parent);

    BOOL OnInitDialog() override;
    void OnEndDialog(INT_PTR result) override;

    // The browser's window (still after it closed); 0 before it exists.
    HWND BrowserWindow() const { return browser_.GetBrowserHandle(); }

    int failureKind = kDeclinedOrClosed;
    std::u16string accessToken;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // Cookies, then the browser on the authorise page.
    void OpenPage();
    void CheckRedirect();

    TavWebBrowser::CTavWebBrowser browser_;
    std::u16string redirectPage_;
};
