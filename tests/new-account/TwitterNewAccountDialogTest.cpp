#include "TwitterNewAccountDialog.h"
#include "DialogDriver.h"
#include "ModuleRecord.h"
#include "SecretEditChecks.h"
#include "TestText.h"
#include "TwitterAccountStore.h"
#include "TwitterJobStarters.h"

#include <ServiceSettingsWriter.h>
#include <StandinSuiteTest.h>
#include <TestBrowser.h>

#include <QClipboard>
#include <QGuiApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr int kPageButton = 10025;
constexpr int kPinEdit = 10022;
constexpr int kConfirmButton = 1000;
constexpr int kPassword = 10023;
constexpr int kRepeat = 10024;
constexpr int kSkipPrompt = 10031;
constexpr int kNoPublish = 10034;
constexpr int kPublishUser = 10032;
constexpr int kPublishPassword = 10033;
constexpr UINT kExclamation = MB_ICONEXCLAMATION;

// The control the dialog gave the focus to. Read from the dialog window, which gets the
// focus back from a closed message box only when the platform reactivates it.
bool Focused(const DialogUser& user, int id) {
    return user.Window()->focusWidget() == user.Control(id);
}

class TwitterNewAccountDialogTest : public StandinSuiteTest {
protected:
    TwitterNewAccountDialogTest() : StandinSuiteTest({u"TwitterWeb", u"Publish"}) {}

    void SetUp() override {
        StandinSuiteTest::SetUp();
        Server().SetState(R"({"twitter_user": {"screen_name": "newuser", "user_id": "42"},
                              "publish_users": {"me": "pubpass"}})");
    }

    // Clicks the page button; the page the browser then showed.
    BrowserVisit OpenPage(DialogUser& user) {
        const size_t seen = browser_.Visits().size();
        user.Click(kPageButton);
        std::optional<BrowserVisit> visit = browser_.WaitForVisit(seen);
        if (!visit) {
            ADD_FAILURE() << "the browser was not opened";
            return {};
        }
        EXPECT_EQ(visit->status, 200) << visit->url << " " << visit->error;
        EXPECT_EQ(visit->pin.size(), 7u) << visit->url;
        return *visit;
    }

    // The page opened and its PIN confirmed; the PIN.
    std::string Authorize(DialogUser& user) {
        const std::string pin = OpenPage(user).pin;
        user.Type(kPinEdit, QString::fromStdString(pin));
        user.Click(kConfirmButton);
        EXPECT_TRUE(Focused(user, kPassword));
        return pin;
    }

    static void SetPassword(DialogUser& user, const QString& password, const QString& repetition) {
        user.Retype(kPassword, password);
        user.Retype(kRepeat, repetition);
    }

    static bool PublishingContacted() {
        for (const JournalEntry& entry : Server().Journal()) {
            if (entry.path.rfind("/api/", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    TestBrowser browser_;
};

TEST_F(TwitterNewAccountDialogTest, WholeAuthorizationGivesTheAccountTheServiceIssued) {
    TwitterNewAccountDialog dialog;
    std::string pin;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        EXPECT_TRUE(user.IsEnabled(kPageButton));
        for (int id : {kPinEdit, kConfirmButton, IDOK, kPublishUser, kPublishPassword}) {
            EXPECT_FALSE(user.IsEnabled(id)) << id;
        }
        EXPECT_TRUE(user.IsChecked(kSkipPrompt));
        EXPECT_TRUE(user.IsChecked(kNoPublish));

        const BrowserVisit page = OpenPage(user);
        pin = page.pin;
        EXPECT_FALSE(user.IsEnabled(kPageButton));
        EXPECT_TRUE(Focused(user, kPinEdit));
        // Pasted as the page shows it, with blanks around.
        QGuiApplication::clipboard()->setText(QString::fromStdString("  " + pin + " "));
        user.Press(kPinEdit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(user.Text(kPinEdit).toStdString(), pin);
        user.Click(kConfirmButton);
        for (int id : {kPinEdit, kConfirmButton, kPageButton, IDOK}) {
            EXPECT_FALSE(user.IsEnabled(id)) << id;
        }
        EXPECT_TRUE(Focused(user, kPassword));

        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        EXPECT_FALSE(user.ShowsTypedText(kPassword));
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);

    const TwitterAccount& account = dialog.Account();
    EXPECT_EQ(account.screenName, u"newuser");
    EXPECT_THAT(std::string(account.tokenKey.begin(), account.tokenKey.end()), StartsWith("42-"));
    EXPECT_EQ(account.pin, Widen(pin));
    EXPECT_EQ(account.password, u"secret");
    EXPECT_TRUE(account.skipPasswordPrompt);
    EXPECT_TRUE(account.publishUserId.empty() && account.publishPassword.empty());
    // The service verified exactly that PIN, and only a token and secret it issued can post.
    int exchanges = 0;
    for (const JournalEntry& entry : Server().Journal()) {
        if (entry.path == "/oauth/access_token") {
            ++exchanges;
            EXPECT_THAT(entry.Header("Authorization"), HasSubstr("oauth_verifier=\"" + pin + "\""));
        }
    }
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(PostTwitterStatus(account, u"first post"), 0);
    EXPECT_FALSE(PublishingContacted());
}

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

TEST_F(TwitterNewAccountDialogTest, RefusedPinStartsOverWithANewPage) {
    TwitterNewAccountDialog dialog;
    std::string secondPin;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        const std::string pin = OpenPage(user).pin;
        user.Type(kPinEdit, QString::fromStdString(pin == "1111111" ? "2222222" : "1111111"));
        MessageBoxSeen refused;
        AnswerNextBox(IDOK, refused);
        user.Click(kConfirmButton);
        EXPECT_EQ(refused.textId, 10003u);
        EXPECT_EQ(refused.captionId, 0u);
        EXPECT_EQ(refused.type, kExclamation);
        EXPECT_TRUE(user.Text(kPinEdit).isEmpty());
        EXPECT_FALSE(user.IsEnabled(kPinEdit));
        EXPECT_FALSE(user.IsEnabled(kConfirmButton));
        EXPECT_TRUE(Focused(user, kPageButton));
        // A password alone does not make the account.
        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        EXPECT_FALSE(user.IsEnabled(IDOK));

        secondPin = Authorize(user);
        EXPECT_TRUE(user.IsEnabled(IDOK));
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().pin, Widen(secondPin));
    EXPECT_EQ(dialog.Account().screenName, u"newuser");
    EXPECT_EQ(browser_.Visits().size(), 2u);
}

TEST_F(TwitterNewAccountDialogTest, FailedRequestTokenLeavesOnlyCancel) {
    StandinFailure failure;
    failure.path = "/oauth/request_token";
    failure.action = "close";
    Server().Fail(failure);
    TwitterNewAccountDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        MessageBoxSeen unavailable;
        AnswerNextBox(IDOK, unavailable);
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
    EXPECT_TRUE(browser_.Visits().empty());
}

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
        ASSERT_TRUE(user.IsOpen());

        user.Retype(kRepeat, QStringLiteral("abcde"));
        user.Click(kSkipPrompt);
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().password, u"abcde");
    EXPECT_FALSE(dialog.Account().skipPasswordPrompt);
}

TEST_F(TwitterNewAccountDialogTest, SecretEditsTypeLatinAndHideTheirText) {
    TwitterNewAccountDialog dialog;
    RunModal(dialog, [](DialogUser& user) {
        user.Click(kNoPublish);
        ExpectSecretEdits(user, {kPassword, kRepeat, kPublishPassword}, kPublishUser);
    });
}

TEST_F(TwitterNewAccountDialogTest, RefusesTextsAStoredRecordCannotHold) {
    TwitterNewAccountDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        Authorize(user);
        for (const QString& password : {QStringLiteral("abc;;def"), QStringLiteral("abcde;")}) {
            SetPassword(user, password, password);
            MessageBoxSeen refused;
            AnswerNextBox(IDOK, refused);
            user.Click(IDOK);
            EXPECT_EQ(refused.textId, 61101u) << password.toStdString();
            ASSERT_TRUE(user.IsOpen());
        }
        SetPassword(user, QStringLiteral(";ab;cde"), QStringLiteral(";ab;cde"));

        user.Click(kNoPublish);
        EXPECT_TRUE(user.IsEnabled(kPublishUser));
        EXPECT_TRUE(user.IsEnabled(kPublishPassword));
        user.Type(kPublishUser, QStringLiteral("me;"));
        user.Type(kPublishPassword, QStringLiteral("pubpass"));
        MessageBoxSeen refused;
        AnswerNextBox(IDOK, refused);
        user.Click(IDOK);
        EXPECT_EQ(refused.textId, 61102u);
        EXPECT_EQ(refused.type, kExclamation);
        EXPECT_TRUE(Focused(user, kPublishUser));
        EXPECT_FALSE(PublishingContacted());

        user.Retype(kPublishUser, QStringLiteral("me"));
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().password, u";ab;cde");
    EXPECT_EQ(dialog.Account().publishUserId, u"me");
    EXPECT_EQ(dialog.Account().publishPassword, u"pubpass");
    EXPECT_TRUE(PublishingContacted());
}

TEST_F(TwitterNewAccountDialogTest, IncompleteOrRefusedPublishingCredentialsAskFirst) {
    TwitterNewAccountDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        Authorize(user);
        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        user.Click(kNoPublish);
        user.Type(kPublishUser, QStringLiteral("me"));

        // Incomplete: asked without contacting the service; Yes goes back to the user id.
        MessageBoxSeen incomplete;
        AnswerNextBox(IDYES, incomplete);
        user.Click(IDOK);
        EXPECT_EQ(incomplete.textId, 10004u);
        EXPECT_EQ(incomplete.captionId, 0u);
        EXPECT_EQ(incomplete.type, MB_YESNO | kExclamation);
        EXPECT_TRUE(Focused(user, kPublishUser));
        EXPECT_FALSE(PublishingContacted());

        // Refused by the service: No adds the account without them.
        user.Type(kPublishPassword, QStringLiteral("wrong"));
        MessageBoxSeen refused;
        AnswerNextBox(IDNO, refused);
        user.Click(IDOK);
        EXPECT_EQ(refused.textId, 10004u);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(PublishingContacted());
    EXPECT_EQ(dialog.Account().password, u"secret");
    EXPECT_TRUE(dialog.Account().publishUserId.empty());
    EXPECT_TRUE(dialog.Account().publishPassword.empty());
}

TEST_F(TwitterNewAccountDialogTest, CancelAfterAnAcceptedPinStoresNothing) {
    TwitterNewAccountDialog dialog;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        Authorize(user);
        SetPassword(user, QStringLiteral("secret"), QStringLiteral("secret"));
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    TwitterAccountMap stored;
    TwitterAccountStore::LoadAll(stored);
    EXPECT_TRUE(stored.empty());
}

TEST(TwitterNewAccountResources, BothLanguagesHoldTheDialogAndItsTexts) {
    const HINSTANCE english = ResourceInstance();
    for (const char* language : {"ENU", "KOR"}) {
        SCOPED_TRACE(language);
        HINSTANCE module = LanguageModule(language);
        ASSERT_NE(module, nullptr);
        for (UINT id : {10003u, 10004u, 10008u, 10023u, 10027u, 61101u, 61102u}) {
            EXPECT_FALSE(TavLoadResourceString(module, id).empty()) << id;
        }
        TavSetResourceInstance(&ModuleRecord(), module);
        TwitterNewAccountDialog dialog;
        RunModal(dialog, [](DialogUser& user) {
            EXPECT_EQ(user.TemplateId(), 426u);
            for (int id : {kPageButton, kPinEdit, kConfirmButton, kPassword, kRepeat, kSkipPrompt,
                           kNoPublish, kPublishUser, kPublishPassword, IDOK, IDCANCEL}) {
                EXPECT_NE(user.Control(id), nullptr) << id;
            }
        });
        TavSetResourceInstance(&ModuleRecord(), english);
    }
}

} // namespace
