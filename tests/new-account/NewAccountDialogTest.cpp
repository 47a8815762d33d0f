// What the new-account dialogs of both services share, driven like a user after each
// service's own sign-in: the secret edits, the refusals of texts a record cannot hold, the
// publishing credentials and Cancel.
#include "NewAccountTwins.h"

#include "ModuleRecord.h"
#include "SecretEditChecks.h"

#include <gtest/gtest.h>

namespace {

// The fixture is parameterised by a twin type. The twin supplies the server services, the one-time
// start, per-test seeding, a sign-in driver, the dialog type and factory, and the caption, text,
// template and control ids checked below.
template <typename Twin> class NewAccountDialogTest : public StandinSuiteTest {
protected:
    NewAccountDialogTest() : StandinSuiteTest(Twin::Services()) {}

    static void SetUpTestSuite() {
        StandinSuiteTest::SetUpTestSuite();
        Twin::StartSuite();
    }

    void SetUp() override {
        StandinSuiteTest::SetUp();
        Twin::Arrange(Server());
    }

    // Pasted, so line breaks reach the edits.
    static void SetPassword(DialogUser& user, const QString& password) {
        // The password and its repetition get the same value, so any refusal comes from the text
        // itself, never from a mismatch.
        user.Paste(kNewAccountPassword, password);
        user.Paste(kNewAccountRepeat, password);
    }

    // A fresh sign-in driver is created for each test. Its Run performs the twin's sign-in on the
    // open dialog.
    typename Twin::SignIn signIn_;
};

using Twins = testing::Types<TwitterNewAccountTwin, FacebookNewAccountTwin>;
// Every TYPED_TEST below runs once for the Twitter twin and once for the Facebook twin.
TYPED_TEST_SUITE(NewAccountDialogTest, Twins);

// No-publish starts checked with the publishing fields disabled. Clicking it first enables the
// publish password and user edits that ExpectSecretEdits inspects.
TYPED_TEST(NewAccountDialogTest, SecretEditsTypeLatinAndHideTheirText) {
    typename TypeParam::Dialog dialog = TypeParam::MakeDialog();
    RunModal(dialog, [](DialogUser& user) {
        user.Click(kNewAccountNoPublish);
        ExpectSecretEdits(user,
                          {kNewAccountPassword, kNewAccountRepeat, kNewAccountPublishPassword},
                          kNewAccountPublishUser);
    });
}

// The signed-in label stays hidden until sign-in. Afterwards it shows the twin's expected text.
TYPED_TEST(NewAccountDialogTest, SignInShowsWhoSignedIn) {
    typename TypeParam::Dialog dialog = TypeParam::MakeDialog();
    RunModal(dialog, [&](DialogUser& user) {
        EXPECT_FALSE(user.Control(kNewAccountSignedIn)->isVisible());
        this->signIn_.Run(user);
        EXPECT_TRUE(user.Control(kNewAccountSignedIn)->isVisible());
        EXPECT_EQ(user.Text(kNewAccountSignedIn).toStdString(), TypeParam::kSignedIn);
    });
}

TYPED_TEST(NewAccountDialogTest, RefusesTextsAStoredRecordCannotHold) {
    typename TypeParam::Dialog dialog = TypeParam::MakeDialog();
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        this->signIn_.Run(user);
        // A doubled semicolon, a trailing semicolon, a CR LF and a trailing LF must each be
        // refused with 61101. The dialog must stay open each time.
        for (const QString& password : {QStringLiteral("abc;;def"), QStringLiteral("abcde;"),
                                        QStringLiteral("abc\r\ndef"), QStringLiteral("abcdef\n")}) {
            this->SetPassword(user, password);
            MessageBoxSeen refused;
            AnswerNextBox(IDOK, refused);
            user.Click(IDOK);
            EXPECT_EQ(refused.textId, 61101u) << password.toStdString();
            EXPECT_EQ(refused.captionId, TypeParam::kCaption);
            ASSERT_TRUE(user.IsOpen());
        }
        // A leading semicolon and a single inner one pass the same check, so the password is
        // accepted.
        this->SetPassword(user, QStringLiteral(";ab;cde"));

        user.Click(kNewAccountNoPublish);
        EXPECT_TRUE(user.IsEnabled(kNewAccountPublishUser));
        EXPECT_TRUE(user.IsEnabled(kNewAccountPublishPassword));
        user.Type(kNewAccountPublishPassword, QStringLiteral("pubpass"));
        // A trailing semicolon or a line break in the publish user is refused with 61102. Focus
        // returns to that edit, and nothing is sent under /api/.
        for (const QString& publishUser : {QStringLiteral("me;"), QStringLiteral("me\r\nyou")}) {
            user.Paste(kNewAccountPublishUser, publishUser);
            MessageBoxSeen refused;
            AnswerNextBox(IDOK, refused);
            user.Click(IDOK);
            EXPECT_EQ(refused.textId, 61102u) << publishUser.toStdString();
            EXPECT_EQ(refused.type, MB_ICONEXCLAMATION);
            EXPECT_TRUE(NewAccountFocused(user, kNewAccountPublishUser));
            EXPECT_FALSE(PublishingContacted(this->Server()));
        }

        // "me" with "pubpass" matches the publishing user Arrange seeded. OK therefore succeeds,
        // and the server has now been contacted.
        user.Retype(kNewAccountPublishUser, QStringLiteral("me"));
        user.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Account().password, u";ab;cde");
    EXPECT_EQ(dialog.Account().publishUserId, u"me");
    EXPECT_EQ(dialog.Account().publishPassword, u"pubpass");
    EXPECT_TRUE(PublishingContacted(this->Server()));
}

// A publish user with no password gets yes/no box 10004 before any request is sent, and Yes
// returns focus to the user id. A wrong password does reach the service, gets the same box, and No
// adds the account without publishing credentials.
TYPED_TEST(NewAccountDialogTest, IncompleteOrRefusedPublishingCredentialsAskFirst) {
    typename TypeParam::Dialog dialog = TypeParam::MakeDialog();
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        this->signIn_.Run(user);
        this->SetPassword(user, QStringLiteral("secret"));
        user.Click(kNewAccountNoPublish);
        user.Type(kNewAccountPublishUser, QStringLiteral("me"));

        // Incomplete: asked without contacting the service; Yes goes back to the user id.
        MessageBoxSeen incomplete;
        AnswerNextBox(IDYES, incomplete);
        user.Click(IDOK);
        EXPECT_EQ(incomplete.textId, 10004u);
        // Unlike the other boxes in these tests, this one is expected to have no caption id.
        EXPECT_EQ(incomplete.captionId, 0u);
        EXPECT_EQ(incomplete.type, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_TRUE(NewAccountFocused(user, kNewAccountPublishUser));
        EXPECT_FALSE(PublishingContacted(this->Server()));

        // Refused by the service: No adds the account without them.
        user.Type(kNewAccountPublishPassword, QStringLiteral("wrong"));
        MessageBoxSeen refused;
        AnswerNextBox(IDNO, refused);
        user.Click(IDOK);
        EXPECT_EQ(refused.textId, 10004u);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(PublishingContacted(this->Server()));
    EXPECT_EQ(dialog.Account().password, u"secret");
    EXPECT_TRUE(dialog.Account().publishUserId.empty());
    EXPECT_TRUE(dialog.Account().publishPassword.empty());
}

// Cancel after a full sign-in and password must return IDCANCEL. It must leave the service's
// account store empty.
TYPED_TEST(NewAccountDialogTest, CancelAfterSignInStoresNothing) {
    typename TypeParam::Dialog dialog = TypeParam::MakeDialog();
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        this->signIn_.Run(user);
        this->SetPassword(user, QStringLiteral("secret"));
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    typename TypeParam::Service::AccountMap stored;
    TypeParam::Service::Store::LoadAll(stored);
    EXPECT_TRUE(stored.empty());
}

// Each language module must hold every text the twin lists. Opened from that module, the dialog
// must use the twin's template and have every sign-in and shared control.
TYPED_TEST(NewAccountDialogTest, BothLanguagesHoldTheDialogAndItsTexts) {
    // The current module is kept so it can be restored after each language, and later tests run
    // with it.
    const HINSTANCE english = ResourceInstance();
    for (const char* language : {"ENU", "KOR"}) {
        SCOPED_TRACE(language);
        HINSTANCE module = LanguageModule(language);
        ASSERT_NE(module, nullptr);
        for (UINT id : TypeParam::kTexts) {
            EXPECT_FALSE(TavLoadResourceString(module, id).empty()) << id;
        }
        // The resource module is switched before the dialog is made, so the dialog loads its
        // template and texts from that module.
        TavSetResourceInstance(&ModuleRecord(), module);
        typename TypeParam::Dialog dialog = TypeParam::MakeDialog();
        RunModal(dialog, [](DialogUser& user) {
            EXPECT_EQ(user.TemplateId(), TypeParam::kTemplate);
            for (int id : TypeParam::kSignInControls) {
                EXPECT_NE(user.Control(id), nullptr) << id;
            }
            for (int id : {kNewAccountPassword, kNewAccountRepeat, kNewAccountSkipPrompt,
                           kNewAccountNoPublish, kNewAccountPublishUser, kNewAccountPublishPassword,
                           kNewAccountSignedIn, IDOK, IDCANCEL}) {
                EXPECT_NE(user.Control(id), nullptr) << id;
            }
        });
        TavSetResourceInstance(&ModuleRecord(), english);
    }
}

} // namespace
