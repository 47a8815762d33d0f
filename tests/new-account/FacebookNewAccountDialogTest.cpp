// The Facebook new-account dialog driven like a user, with the real browser engine
// (offscreen) showing the stand-in sign-in pages in the nested sign-in window.
#include "NewAccountTwins.h"

#include "AccountListDialog.h"
#include "FacebookAccountStore.h"
#include "FacebookJobStarters.h"
#include "FacebookSignInDialog.h"
#include "TestText.h"

#include <ClosedPort.h>
#include <EventWait.h>
#include <ServiceSettingsWriter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::StartsWith;

// Short names for the ids the tests below use. The shared new-account ids come from
// NewAccountTwins.h, so these tests and the typed tests for both services drive the same controls.
constexpr int kSignInButton = FacebookWindowSignIn::kSignInButton;
constexpr int kPassword = kNewAccountPassword;
constexpr int kRepeat = kNewAccountRepeat;
constexpr int kSkipPrompt = kNewAccountSkipPrompt;
constexpr int kNoPublish = kNewAccountNoPublish;
constexpr int kPublishUser = kNewAccountPublishUser;
constexpr int kPublishPassword = kNewAccountPublishPassword;
constexpr UINT kSignInWindow = FacebookWindowSignIn::kSignInWindow;
constexpr UINT kCaption = FacebookNewAccountTwin::kCaption;
constexpr UINT kExclamation = MB_ICONEXCLAMATION;

// The tests type this address on the sign-in page. They expect it back unchanged as the account's
// email, both in the dialog's result and in the stored record.
const QString kEmail = QStringLiteral("new.user@example.com");

// Each test gets a server built from the Facebook twin's services. The suite hook runs the twin's
// one-time start, and SetUp seeds the server before every test.
class FacebookNewAccountDialogTest : public StandinSuiteTest {
protected:
    FacebookNewAccountDialogTest() : StandinSuiteTest(FacebookNewAccountTwin::Services()) {}

    // gtest calls this once before the suite's first test. The base suite setup runs before the
    // twin's StartSuite.
    static void SetUpTestSuite() {
        StandinSuiteTest::SetUpTestSuite();
        FacebookNewAccountTwin::StartSuite();
    }

    // Per test, Arrange points the Facebook web host at this server's port and seeds a publishing
    // user "me" with password "pubpass".
    void SetUp() override {
        StandinSuiteTest::SetUp();
        FacebookNewAccountTwin::Arrange(Server());
    }

    // The handler for the nested sign-in window is registered before the sign-in button is
    // clicked, so it is in place when the window opens.
    static void SignInWith(DialogUser& user, const std::function<void(SignInPage&)>& act) {
        FacebookWindowSignIn::With(user, act);
    }
    static void SignInAs(DialogUser& user, const QString& email) {
        FacebookWindowSignIn::As(user, email);
    }

    // This fills both the password edit and its repetition. The refusal loop below calls it
    // repeatedly on one open dialog, each time with a new pair.
    static void SetPassword(DialogUser& user, const QString& password, const QString& repetition) {
        user.Retype(kPassword, password);
        user.Retype(kRepeat, repetition);
    }
};

// Before sign-in, only the sign-in button is enabled; OK and the publishing fields are off, and
// both check boxes start checked. A successful sign-in disables the button, enables OK and moves
// focus to the password.
TEST_F(FacebookNewAccountDialogTest, SignInGivesTheAccountItsEmailAndToken) {
    FacebookNewAccountDialog dialog(0);
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        EXPECT_TRUE(user.IsEnabled(kSignInButton));
        // Streaming the id means a failure names the control that was wrongly enabled.
        for (int id : {IDOK, kPublishUser, kPublishPassword}) {
            EXPECT_FALSE(user.IsEnabled(id)) << id;
        }
        EXPECT_TRUE(user.IsChecked(kSkipPrompt));
        EXPECT_TRUE(user.IsChecked(kNoPublish));

        SignInAs(user, kEmail);
        // Signed in once: the button stays off, OK needs only the password now.
        EXPECT_FALSE(user.IsEnabled(kSignInButton));
        EXPECT_TRUE(user.IsEnabled(IDOK));
        EXPECT_TRUE(NewAccountFocused(user, kPassword));

        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        // The typed password must not be shown as plain text in its edit.
        EXPECT_FALSE(user.ShowsTypedText(kPassword));
        user.Click(IDOK);
    });
    // This is an ASSERT because the account is read only after the dialog has closed with OK.
    ASSERT_EQ(result, IDOK);

    const FacebookAccount& account = dialog.Account();
    EXPECT_EQ(account.email, U16(kEmail));
    EXPECT_EQ(account.password, u"secret");
    EXPECT_TRUE(account.skipPasswordPrompt);
    // No-publish stayed checked, so the account has no publishing credentials. No request under
    // /api/ reached the server.
    EXPECT_TRUE(account.publishUserId.empty() && account.publishPassword.empty());
    EXPECT_FALSE(PublishingContacted(Server()));
    // A token the service issued for that user: it posts.
    EXPECT_THAT(Narrow(account.accessToken), StartsWith("EAAG"));
    EXPECT_EQ(PostFacebookFeed(account.accessToken, u"first post").code, kGraphSuccess);
}

// Each case sets up the failure, then drives the sign-in window. A null act sends no input, and
// the window must close on its own. A message of 0 expects no message box, and signInAgain is
// whether the sign-in button is enabled afterwards.
TEST_F(FacebookNewAccountDialogTest, SignInThatGivesNoTokenOrNoEmail) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<void(SignInPage&)> act; // null: the window closes by itself
        UINT message;                         // 0: none
        bool signInAgain;
    } cases[] = {
        {"declined", [] {}, [](SignInPage& page) { page.Click(QStringLiteral("deny")); }, 0, true},
        {"page not loaded",
         [] {
             // This points Graph at the port ClosedPort returns, so the page cannot load. The
             // expected 22272 is the id SignInFailureMessage gives kSignInFailed in the last test.
             WriteServiceString(u"GraphApiHost",
                                u"127.0.0.1:" + Widen(std::to_string(ClosedPort())));
         },
         nullptr, 22272, true},
        // Signed in, but Graph did not answer the e-mail: only Cancel is left.
        {"no e-mail", [] { Server().Fail(StandinFailure::Status("/me", 500, "down")); },
         [](SignInPage& page) {
             page.Type(QStringLiteral("email"), kEmail);
             page.Type(QStringLiteral("pass"), QStringLiteral("fb-secret"));
             page.Click(QStringLiteral("allow"));
         },
         0, false},
    };
    // The fixture's SetUp runs once for the whole test, not per case. So each case first re-points
    // the service and resets the server, clearing any host or failure the previous case left
    // behind.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Server().PointService(u"GraphApi");
        Server().Reset();
        each.arrange();
        FacebookNewAccountDialog dialog(0);
        RunModal(dialog, [&](DialogUser& user) {
            // The answer is registered before the action that may raise a box. Afterwards,
            // seen.shown tells whether a box appeared at all.
            MessageBoxSeen seen;
            AnswerNextBox(IDOK, seen);
            if (each.act) {
                SignInWith(user, each.act);
            } else {
                // With no act, a watcher only waits up to WaitFor's default for the window to
                // close by itself.
                WhenDialogOpens(kSignInWindow, [](DialogUser& window) {
                    EXPECT_TRUE(WaitFor([&] { return !window.IsOpen(); }));
                });
                user.Click(kSignInButton);
            }
            EXPECT_EQ(seen.shown, each.message != 0);
            if (each.message != 0) {
                EXPECT_EQ(seen.textId, each.message);
                EXPECT_EQ(seen.captionId, kCaption);
                EXPECT_EQ(seen.type, kExclamation);
            }
            // After a failed sign-in, OK stays disabled even with a valid password pair, so Cancel
            // is the only way out. In the no e-mail case the sign-in button stays off as well.
            EXPECT_EQ(user.IsEnabled(kSignInButton), each.signInAgain);
            SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
            EXPECT_FALSE(user.IsEnabled(IDOK));
            EXPECT_TRUE(user.IsEnabled(IDCANCEL));
        });
        // The dialog closes without OK, so every case must leave the account email empty.
        EXPECT_TRUE(dialog.Account().email.empty());
    }
}

// Each refused pair must raise an exclamation box with the Facebook caption and leave the dialog
// open. The empty pair expects 131, not the four-unit 106.
TEST_F(FacebookNewAccountDialogTest, PasswordMessagesCarryTheFacebookCaption) {
    FacebookNewAccountDialog dialog(0);
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        SignInAs(user, kEmail);
        const struct {
            const char* password;
            const char* repetition;
            UINT message;
        } refused[] = {
            {"", "", 131},           // empty: its own message, not the short one
            {"abcd", "abcd", 106},   // four units
            {"abcde", "abcdE", 129}, // repetition differs
        };
        // ASSERT stops the loop if a refusal closed the dialog, since later cases would drive a
        // dialog that is gone.
        for (const auto& each : refused) {
            SCOPED_TRACE(each.password);
            SetPassword(user, QString::fromUtf8(each.password), QString::fromUtf8(each.repetition));
            MessageBoxSeen seen;
            AnswerNextBox(IDOK, seen);
            user.Click(IDOK);
            EXPECT_EQ(seen.textId, each.message);
            EXPECT_EQ(seen.captionId, kCaption);
            EXPECT_EQ(seen.type, kExclamation);
            ASSERT_TRUE(user.IsOpen());
        }
        SetPassword(user, QStringLiteral("abcde"), QStringLiteral("abcde"));
        // Skip-prompt starts checked, so this click turns it off. That is why the account ends
        // with skipPasswordPrompt false.
        user.Click(kSkipPrompt);
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().password, u"abcde");
    EXPECT_FALSE(dialog.Account().skipPasswordPrompt);
}

// The handler for the window with id 10023 is registered before clicking 1026. The nested dialog
// then signs in, sets the password and closes with OK, and the list's own OK stores the account.
TEST_F(FacebookNewAccountDialogTest, AccountListAddStoresTheNewAccount) {
    FacebookAccountListDialog list(0);
    const INT_PTR result = RunModal(list, [&](DialogUser& user) {
        WhenDialogOpens(10023, [](DialogUser& dialog) {
            SignInAs(dialog, kEmail);
            SetPassword(dialog, QStringLiteral("secret"), QStringLiteral("secret"));
            dialog.Click(IDOK);
        });
        user.Click(1026); // Add
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    FacebookAccountMap stored;
    FacebookAccountStore::LoadAll(stored);
    // After the list closes, the store must hold exactly the one new account, with the typed email
    // and password and a server-issued token.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].email, U16(kEmail));
    EXPECT_EQ(stored[0].password, u"secret");
    EXPECT_THAT(Narrow(stored[0].accessToken), StartsWith("EAAG"));
}

// Only "Null_Data" exactly is refused, so its lowercase form passes and the check is
// case-sensitive. A semicolon anywhere in the address also makes it unusable.
TEST(FacebookNewAccountRules, EmailThatCanNameTheAccount) {
    const struct {
        std::u16string email;
        bool usable;
    } cases[] = {
        {u"user@example.com", true},
        {u"", false},          // the query failed: the value stayed as sent
        {u"Null_Data", false}, // Graph has no e-mail for the user
        {u"null_data", true},
        {u"a;;b@example.com", false}, // a stored record could not hold it
        {u"user@example.com;", false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(IsUsableAccountEmail(each.email), each.usable) << Narrow(each.email);
    }
}

// A declined or closed sign-in maps to 0, meaning no message box. This matches the "declined" case
// above, which expects no box.
TEST(FacebookNewAccountRules, SignInFailureMessages) {
    EXPECT_EQ(SignInFailureMessage(FacebookSignInDialog::kDeclinedOrClosed), 0u);
    EXPECT_EQ(SignInFailureMessage(FacebookSignInDialog::kSignInFailed), 22272u);
    EXPECT_EQ(SignInFailureMessage(FacebookSignInDialog::kTimedOut), 22269u);
}

} // namespace
