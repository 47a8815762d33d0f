#include "FacebookSignInDialog.h"

#include "FacebookAccountLocale.h"
#include "FacebookDialogs.h"
#include "FacebookRedirect.h"
#include "FacebookSignInSettings.h"
#include "TextConversion.h"

#include <cstdio>
#include <utility>

namespace {

// Cookies an earlier visit may have left: without them the page asks who signs in.
constexpr const char16_t* kSessionCookies[] = {u"W", u"c_user", u"e",  u"lu", u"presence",
                                               u"s", u"sct",    u"wd", u"xs"};

// Fires once the window is on screen: the cookie waits run behind a window the user sees.
constexpr UINT_PTR kOpenPageTimer = 1;

// A setting the engine cannot take: the page opens in its own language; said once a run,
// not at each sign-in.
void ReportUnfitCookieDomain(const FacebookSignInSettings& settings) {
    static bool reported = false;
    if (std::exchange(reported, true)) {
        return;
    }
    std::string domain;
    std::string root;
    WideToUtf8(settings.cookieDomain, domain);
    WideToUtf8(settings.webRoot, root);
    std::fprintf(stderr,
                 "TavSNS: FacebookCookieDomain \"%s\" does not fit %s; the sign-in page opens "
                 "without its \"locale\" cookie\n",
                 domain.c_str(), root.c_str());
}

} // namespace

FacebookSignInDialog::FacebookSignInDialog(HWND parent)
    : ProgramDialog(FacebookDialogs::kSignIn, parent) {}

// The base is left out: there are no controls to fill, and the browser takes the window.
BOOL FacebookSignInDialog::OnInitDialog() {
    SetTimer(kOpenPageTimer, 0);
    return TRUE;
}

void FacebookSignInDialog::OpenPage() {
    const bool english = UseEnglishFacebookLocale();
    const FacebookSignInSettings settings = ReadFacebookSignInSettings();
    redirectPage_ = settings.redirectPage;

    // Results are not checked: a cookie the engine did not take leaves the page in
    // another language or asking again who signs in, not unusable.
    if (settings.cookieDomainFits) {
        TavWebBrowser::Cookie locale;
        locale.SetURL(settings.webRoot.c_str());
        locale.SetName(u"locale");
        locale.SetValue(english ? u"en_US" : u"ko_KR");
        locale.SetDomain(settings.cookieDomain.c_str());
        locale.SetPath(u"/");
        TavWebBrowser::SetCookie(locale);
    } else {
        ReportUnfitCookieDomain(settings);
    }
    for (const char16_t* name : kSessionCookies) {
        TavWebBrowser::DeleteCookie(settings.webRoot.c_str(), name);
    }

    RECT client{};
    GetClientRect(GetHWnd(), &client);
    browser_.CreateBrowser(GetHWnd(), client, FacebookAuthorizeAddress(settings, english).c_str());
}

void FacebookSignInDialog::OnEndDialog(INT_PTR) {
    browser_.DestroyBrowser();
}

bool FacebookSignInDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_TIMER && wParam == kOpenPageTimer) {
        KillTimer(kOpenPageTimer);
        OpenPage();
    } else if (message == WM_BROWSER_LOADSTART) {
        CheckRedirect();
    } else if (message == WM_BROWSER_LOADERROR) {
        failureKind = wParam == 1 ? kTimedOut : kSignInFailed;
        EndDialog(IDCANCEL);
    } else {
        return false;
    }
    result = 1;
    return true;
}

void FacebookSignInDialog::CheckRedirect() {
    const char16_t* url = browser_.GetURL();
    const FacebookRedirectOutcome outcome =
        CheckFacebookRedirect(url != nullptr ? url : u"", redirectPage_);
    if (outcome.kind == FacebookRedirectOutcome::Kind::KeepWaiting) {
        return;
    }
    ShowWindow(GetHWnd(), SW_HIDE);
    if (outcome.kind == FacebookRedirectOutcome::Kind::SignedIn) {
        accessToken = outcome.accessToken;
        EndDialog(IDOK);
    } else {
        failureKind = outcome.failureKind;
        EndDialog(IDCANCEL);
    }
}
