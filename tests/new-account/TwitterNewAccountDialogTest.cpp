// The Twitter new-account dialog's own sign-in: the authorisation page and the PIN. What
// both services' dialogs share is in NewAccountDialogTest.cpp.
#include "NewAccountTwins.h"

#include "TavBL.h"
#include "TestText.h"
#include "TwitterJobStarters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Control ids under short names, taken from the sign-in helper and the shared header, so these
// tests and the shared dialog tests use the same numbers.
constexpr int kPageButton = TwitterPinSignIn::kPageButton;
constexpr int kPinEdit = TwitterPinSignIn::kPinEdit;
constexpr int kConfirmButton = TwitterPinSignIn::kConfirmButton;
constexpr int kPageAddress = TwitterPinSignIn::kPageAddress;
constexpr int kPassword = kNewAccountPassword;
constexpr int kRepeat = kNewAccountRepeat;
constexpr int kSkipPrompt = kNewAccountSkipPrompt;
constexpr int kNoPublish = kNewAccountNoPublish;
constexpr int kPublishUser = kNewAccountPublishUser;
constexpr int kPublishPassword = kNewAccountPublishPassword;
// Every refusal message box below is expected to show this icon, with no caption of its own.
constexpr UINT kExclamation = MB_ICONEXCLAMATION;

// No browser can be started while it lives: the opener (xdg-open) is not on the PATH.
class NoBrowser {
public:
    // Copies the current PATH and replaces it with a folder that does not exist, so looking up the
    // opener by name fails for as long as the object lives.
    NoBrowser() : path_(std::getenv("PATH")) { setenv("PATH", "/nonexistent", 1); }
    // Puts the saved PATH back, so the tests wrap the object in a block around the one click that
    // must fail to start a browser.
    ~NoBrowser() { setenv("PATH", path_.c_str(), 1); }
    // Copying is deleted: a copy would write the saved PATH back a second time when it is
    // destroyed.
    NoBrowser(const NoBrowser&) = delete;
    NoBrowser& operator=(const NoBrowser&) = delete;

private:
    std::string path_;
};

// Each test gets a server answering for the services TwitterNewAccountTwin::Services names, so the
// dialog can reach the Twitter web endpoints and the publishing service.
class TwitterNewAccountDialogTest : public StandinSuiteTest {
protected:
    TwitterNewAccountDialogTest() : StandinSuiteTest(TwitterNewAccountTwin::Services()) {}

    // The base SetUp runs first, and the Twitter arrangement is then applied to the server it
    // gives through Server().
    void SetUp() override {
        StandinSuiteTest::SetUp();
        TwitterNewAccountTwin::Arrange(Server());
    }

    // Both go through the one signIn_ member, whose TestBrowser keeps every visit of the test, so
    // a test can count afterwards how many authorisation pages were opened.
    BrowserVisit OpenPage(DialogUser& user) { return signIn_.OpenPage(user); }
    std::string Authorize(DialogUser& user) { return signIn_.Run(user); }

    // Retype replaces a field's whole text, while Type appends; with Type, "7" typed after
    // "123456" gives "1234567".
    static void SetPassword(DialogUser& user, const QString& password, const QString& repetition) {
        user.Retype(kPassword, password);
        user.Retype(kRepeat, repetition);
    }

    TwitterPinSignIn signIn_;
};

// The whole path: open the page, paste its PIN, confirm, set a password, then check the account
// against what the server recorded.
TEST_F(TwitterNewAccountDialogTest, WholeAuthorizationGivesTheAccountTheServiceIssued) {
    TwitterNewAccountDialog dialog;
    std::string pin;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        // At the start only the page button can be used; the PIN, confirmation, OK and publishing
        // fields all wait for earlier steps.
        EXPECT_TRUE(user.IsEnabled(kPageButton));
        for (int id : {kPinEdit, kConfirmButton, IDOK, kPublishUser, kPublishPassword}) {
            EXPECT_FALSE(user.IsEnabled(id)) << id;
        }
        EXPECT_TRUE(user.IsChecked(kSkipPrompt));
        EXPECT_TRUE(user.IsChecked(kNoPublish));

        // Opening the page disables its button and moves the focus to the PIN edit, ready for the
        // paste.
        const BrowserVisit page = OpenPage(user);
        pin = page.pin;
        EXPECT_FALSE(user.IsEnabled(kPageButton));
        EXPECT_TRUE(NewAccountFocused(user, kPinEdit));
        // Pasted as the page shows it, with blanks around.
        QGuiApplication::clipboard()->setText(QString::fromStdString("  " + pin + " "));
        user.Press(kPinEdit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(user.Text(kPinEdit).toStdString(), pin);
        // A confirmed PIN locks the sign-in controls, and OK stays disabled until a password is
        // given.
        user.Click(kConfirmButton);
        for (int id : {kPinEdit, kConfirmButton, kPageButton, IDOK}) {
            EXPECT_FALSE(user.IsEnabled(id)) << id;
        }
        EXPECT_TRUE(NewAccountFocused(user, kPassword));

        // The password field must hide what is typed.
        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        EXPECT_FALSE(user.ShowsTypedText(kPassword));
        user.Click(IDOK);
    });
    // ASSERT rather than EXPECT, so the account is read only when the dialog ended with OK.
    ASSERT_EQ(result, IDOK);

    // The account carries the screen name, the PIN as typed, the password, the still-checked
    // skip-prompt box and empty publishing fields, since the no-publish box was never cleared.
    const TwitterAccount& account = dialog.Account();
    EXPECT_EQ(account.screenName, u"newuser");
    EXPECT_THAT(std::string(account.tokenKey.begin(), account.tokenKey.end()), StartsWith("42-"));
    EXPECT_EQ(account.pin, Widen(pin));
    EXPECT_EQ(account.password, u"secret");
    EXPECT_TRUE(account.skipPasswordPrompt);
    EXPECT_TRUE(account.publishUserId.empty() && account.publishPassword.empty());
    // The service verified exactly that PIN, and only a token and secret it issued can post.
    int exchanges = 0;
    // Counts the token exchanges in the server's journal; each must carry the typed PIN as
    // oauth_verifier, and there must be exactly one.
    for (const JournalEntry& entry : Server().Journal()) {
        if (entry.path == "/oauth/access_token") {
            ++exchanges;
            EXPECT_THAT(entry.Header("Authorization"), HasSubstr("oauth_verifier=\"" + pin + "\""));
        }
    }
    EXPECT_EQ(exchanges, 1);
    // A post made with the stored token must succeed, which holds only for a token the server
    // itself issued.
    EXPECT_EQ(PostTwitterStatus(account, u"first post"), 0);
    EXPECT_FALSE(PublishingContacted(Server()));
}

// PIN typing drops blanks and letters: "12 34a56" leaves six digits and Confirm stays disabled; a
// seventh digit enables it, and Backspace back to six disables it again.
TEST_F(TwitterNewAccountDialogTest, ConfirmNeedsSevenPinDigits) {
    TwitterNewAccountDialog dialog;
    RunModal(dialog, [&](DialogUser& user) {
        OpenPage(user);
        user.Type(kPinEdit, QStringLiteral("12 34a56"));
        EXPECT_EQ(user.Text(kPinEdit), QStringLiteral("123456"));
        EXPECT_FALSE(user.IsEnabled(kConfirmButton));
        user.Type(kPinEdit, QStringLiteral("7"));
        EXPECT_TRUE(user.IsEnabled(kConfirmButton));
        user.Press(kPinEdit, Qt::Key_Backspace);
        EXPECT_FALSE(user.IsEnabled(kConfirmButton));
    });
}

// A PIN the server refuses clears the edit and sends the user back to the page button; a second
// page then gives a PIN that is accepted.
TEST_F(TwitterNewAccountDialogTest, RefusedPinStartsOverWithANewPage) {
    TwitterNewAccountDialog dialog;
    std::string secondPin;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        const std::string pin = OpenPage(user).pin;
        // Picks a PIN sure to differ from the page's: 2222222 when the page showed 1111111,
        // otherwise 1111111.
        user.Type(kPinEdit, QString::fromStdString(pin == "1111111" ? "2222222" : "1111111"));
        // The answer is arranged before the click, because the modal box opens inside the click
        // and would otherwise wait for the user.
        MessageBoxSeen refused;
        AnswerNextBox(IDOK, refused);
        user.Click(kConfirmButton);
        EXPECT_EQ(refused.textId, 10003u);
        EXPECT_EQ(refused.captionId, 0u);
        EXPECT_EQ(refused.type, kExclamation);
        EXPECT_TRUE(user.Text(kPinEdit).isEmpty());
        EXPECT_FALSE(user.IsEnabled(kPinEdit));
        EXPECT_FALSE(user.IsEnabled(kConfirmButton));
        EXPECT_TRUE(NewAccountFocused(user, kPageButton));
        // A password alone does not make the account.
        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        EXPECT_FALSE(user.IsEnabled(IDOK));

        // Authorize opens a second page and confirms its PIN, so the browser has two visits and
        // the account keeps the second PIN.
        secondPin = Authorize(user);
        EXPECT_TRUE(user.IsEnabled(IDOK));
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().pin, Widen(secondPin));
    EXPECT_EQ(dialog.Account().screenName, u"newuser");
    EXPECT_EQ(signIn_.Browser().Visits().size(), 2u);
}

// The server closes the connection on the request-token call, so the page button fails before any
// browser is started.
TEST_F(TwitterNewAccountDialogTest, FailedRequestTokenLeavesOnlyCancel) {
    StandinFailure failure;
    failure.path = "/oauth/request_token";
    failure.action = "close";
    Server().Fail(failure);
    TwitterNewAccountDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        MessageBoxSeen unavailable;
        AnswerNextBox(IDOK, unavailable);
        // After the message every sign-in control and OK is disabled, leaving Cancel as the only
        // way out.
        user.Click(kPageButton);
        EXPECT_EQ(unavailable.textId, 10023u);
        EXPECT_EQ(unavailable.captionId, 0u);
        EXPECT_EQ(unavailable.type, kExclamation);
        for (int id : {kPageButton, kPinEdit, kConfirmButton, IDOK}) {
            EXPECT_FALSE(user.IsEnabled(id)) << id;
        }
        EXPECT_TRUE(user.IsEnabled(IDCANCEL));
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(signIn_.Browser().Visits().empty());
}

// With no opener on PATH the dialog reports it and shows the page address instead; the user opens
// it by hand and the rest of the sign-in goes on as usual.
TEST_F(TwitterNewAccountDialogTest, BrowserThatCannotStartLeavesTheAddressToOpenByHand) {
    TwitterNewAccountDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        // The address field exists from the start but stays hidden until a browser fails to start.
        QLineEdit* address = user.ControlAs<QLineEdit>(kPageAddress);
        ASSERT_NE(address, nullptr);
        EXPECT_FALSE(address->isVisible());
        MessageBoxSeen notStarted;
        {
            // PATH is broken only around this click and restored before the address is opened by
            // hand below.
            const NoBrowser noBrowser;
            AnswerNextBox(IDOK, notStarted);
            user.Click(kPageButton);
        }
        EXPECT_EQ(notStarted.textId, 10034u);
        EXPECT_EQ(notStarted.captionId, 0u);
        EXPECT_EQ(notStarted.type, kExclamation);
        EXPECT_FALSE(user.IsEnabled(kPageButton));
        EXPECT_TRUE(user.IsEnabled(kPinEdit));
        EXPECT_TRUE(NewAccountFocused(user, kPinEdit));
        EXPECT_TRUE(address->isVisible());
        EXPECT_TRUE(address->isReadOnly());
        // The dialog grew for it rather than squeezing the wrapped texts.
        const QWidget* window = user.Window();
        // heightForWidth gives the height the layout needs at the current width; the window must
        // be at least that tall.
        EXPECT_GE(window->height(), window->heightForWidth(window->width()));

        // The user copies the address into a browser and types back the PIN it shows.
        user.Press(kPageAddress, Qt::Key_A, Qt::ControlModifier);
        user.Press(kPageAddress, Qt::Key_C, Qt::ControlModifier);
        const std::u16string url = U16(QGuiApplication::clipboard()->text());
        EXPECT_THAT(Narrow(url), HasSubstr("/oauth/authorize?oauth_token="));
        // The address is opened through TavShellExecute with PATH restored; as with ShellExecute,
        // a result above 32 is taken as success.
        ASSERT_GT(TavShellExecute(0, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL), 32);
        const std::optional<BrowserVisit> page = signIn_.Browser().WaitForVisit(0);
        ASSERT_TRUE(page);
        user.Type(kPinEdit, QString::fromStdString(page->pin));
        user.Click(kConfirmButton);
        EXPECT_TRUE(NewAccountFocused(user, kPassword));
        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().screenName, u"newuser");
}

// Once a browser does open a later page, the hand-opened address is hidden again and the focus
// goes back to the PIN edit.
TEST_F(TwitterNewAccountDialogTest, AddressGoesOnceTheBrowserOpensTheNextPage) {
    TwitterNewAccountDialog dialog;
    RunModal(dialog, [&](DialogUser& user) {
        {
            const NoBrowser noBrowser;
            MessageBoxSeen notStarted;
            AnswerNextBox(IDOK, notStarted);
            user.Click(kPageButton);
        }
        // A PIN the server refuses, so the sign-in starts over and the page button can be clicked
        // again.
        user.Type(kPinEdit, QStringLiteral("0000000"));
        MessageBoxSeen refused;
        AnswerNextBox(IDOK, refused);
        user.Click(kConfirmButton);
        EXPECT_EQ(refused.textId, 10003u);

        OpenPage(user);
        EXPECT_FALSE(user.Control(kPageAddress)->isVisible());
        EXPECT_TRUE(NewAccountFocused(user, kPinEdit));
    });
}

// OK needs a five-unit password: "abcd" leaves it disabled and the appended "e" enables it; a
// repetition differing only in case is refused with a message.
TEST_F(TwitterNewAccountDialogTest, PasswordNeedsFiveUnitsAndTheSameRepetition) {
    TwitterNewAccountDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        Authorize(user);
        user.Type(kPassword, QStringLiteral("abcd"));
        EXPECT_FALSE(user.IsEnabled(IDOK));
        user.Type(kPassword, QStringLiteral("e"));
        EXPECT_TRUE(user.IsEnabled(IDOK));

        user.Type(kRepeat, QStringLiteral("abcdE"));
        MessageBoxSeen differs;
        AnswerNextBox(IDOK, differs);
        user.Click(IDOK);
        EXPECT_EQ(differs.textId, 10027u);
        EXPECT_EQ(differs.type, kExclamation);
        // A refused repetition must leave the dialog open for a correction.
        ASSERT_TRUE(user.IsOpen());

        user.Retype(kRepeat, QStringLiteral("abcde"));
        // Clicking the checked skip-prompt box clears it, so the account asks for the password
        // when posting.
        user.Click(kSkipPrompt);
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().password, u"abcde");
    EXPECT_FALSE(dialog.Account().skipPasswordPrompt);
}

} // namespace
