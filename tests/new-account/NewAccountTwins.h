#pragma once
// Each service's new-account dialog for the tests of both: how a user signs in with it, the
// services it reaches, and its values written out independently of the dialogs' tables.
#include "DialogDriver.h"
#include "FacebookDialogs.h"
#include "FacebookNewAccountDialog.h"
#include "SignInPage.h"
#include "TwitterDialogs.h"
#include "TwitterNewAccountDialog.h"

#include <StandinSuiteTest.h>
#include <TestBrowser.h>

#include <QString>

#include <functional>
#include <string>
#include <vector>

inline constexpr int kNewAccountPassword = 10023;
inline constexpr int kNewAccountRepeat = 10024;
inline constexpr int kNewAccountSkipPrompt = 10031;
inline constexpr int kNewAccountNoPublish = 10034;
inline constexpr int kNewAccountPublishUser = 10032;
inline constexpr int kNewAccountPublishPassword = 10033;
// Who signed in, hidden until then.
inline constexpr int kNewAccountSignedIn = 1013;

// The control the dialog gave the focus to. Read from the dialog window, which gets the
// focus back from a closed message box only when the platform reactivates it.
inline bool NewAccountFocused(const DialogUser& user, int id) {
    return user.Window()->focusWidget() == user.Control(id);
}

// Whether the document publishing service was asked anything.
bool PublishingContacted(const StandinServer& server);

// Twitter: the authorisation page in the test browser, its PIN typed back.
class TwitterPinSignIn {
public:
    static constexpr int kPageButton = 10025;
    static constexpr int kPinEdit = 10022;
    static constexpr int kConfirmButton = 1000;
    // Shown only when no browser could be started.
    static constexpr int kPageAddress = 10035;

    // Clicks the page button; the page the browser then showed.
    BrowserVisit OpenPage(DialogUser& user);
    // The page opened and its PIN confirmed; the PIN.
    std::string Run(DialogUser& user);

    TestBrowser& Browser() { return browser_; }

private:
    TestBrowser browser_;
};

// Facebook: the sign-in window over the dialog, its stand-in form typed into.
class FacebookWindowSignIn {
public:
    static constexpr int kSignInButton = 1024;
    static constexpr UINT kSignInWindow = 10022;

    // Starts the browser engine, once per process; it stops when the tests end.
    static void StartEngine();
    // The Facebook web host under a test name, so that the sign-in cookies have a domain.
    static void PointWebHost(const StandinServer& server);

    // Clicks the sign-in button; `act` uses the form once it is shown, and the window is
    // expected to close by itself afterwards.
    static void With(DialogUser& user, const std::function<void(SignInPage&)>& act);
    // Signs in as a user with that e-mail address.
    static void As(DialogUser& user, const QString& email);
    void Run(DialogUser& user) { As(user, QStringLiteral("new.user@example.com")); }
};

struct TwitterNewAccountTwin {
    using Service = TwitterDialogs;
    using Dialog = TwitterNewAccountDialog;
    using SignIn = TwitterPinSignIn;
    static constexpr UINT kTemplate = 426;
    static constexpr UINT kCaption = 0;
    static constexpr UINT kTexts[] = {10003, 10004, 10008, 10023, 10027,
                                      10034, 61101, 61102, 61121};
    static constexpr char kSignedIn[] = "Signed in as newuser.";
    static constexpr int kSignInControls[] = {SignIn::kPageButton, SignIn::kPinEdit,
                                              SignIn::kConfirmButton, SignIn::kPageAddress};

    static Dialog MakeDialog() { return Dialog(); }
    static std::vector<std::u16string> Services() { return {u"TwitterWeb", u"Publish"}; }
    static void StartSuite() {}
    static void Arrange(const StandinServer& server);
};

struct FacebookNewAccountTwin {
    using Service = FacebookDialogs;
    using Dialog = FacebookNewAccountDialog;
    using SignIn = FacebookWindowSignIn;
    static constexpr UINT kTemplate = 10023;
    static constexpr UINT kCaption = 10030;
    static constexpr UINT kTexts[] = {106,   129,   131,   10004, 10030,
                                      22269, 22272, 61101, 61102, 61121};
    static constexpr char kSignedIn[] = "Signed in as new.user@example.com.";
    static constexpr int kSignInControls[] = {SignIn::kSignInButton};

    static Dialog MakeDialog() { return Dialog(0); }
    static std::vector<std::u16string> Services() {
        return {u"GraphApi", u"FacebookWeb", u"Publish"};
    }
    static void StartSuite() { FacebookWindowSignIn::StartEngine(); }
    static void Arrange(const StandinServer& server);
};
