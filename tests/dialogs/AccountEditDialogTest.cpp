// The account edit dialogs of both services, alone and opened from the account list.
#include "AccountEditDialog.h"
#include "AccountDialogTestSupport.h"
#include "AccountListDialog.h"
#include "HostileText.h"
#include "SecretEditChecks.h"

#include <gtest/gtest.h>

namespace {

// Control ids used by both services' edit dialogs. Per-service ids and message ids are in the two
// structs below.
constexpr int kName = 10028;
constexpr int kCurrentPassword = 10029;
constexpr int kNewPassword = 10030;
constexpr int kNewPasswordAgain = 10025;
constexpr int kPublishUser = 10032;
constexpr int kPublishPassword = 10033;
constexpr int kNoPublish = 10034;
constexpr int kChangeName = 1001;
constexpr int kChangePassword = 1002;
constexpr int kSkipPrompt = 10031;

// Each service's messages, written out independently of the dialogs' tables.
struct TwitterEdit {
    using Service = TwitterDialogs;
    static constexpr UINT kTemplate = 427;
    static constexpr int kList = 10013;
    static constexpr int kEditButton = 10015;
    static constexpr UINT kWrongCurrentPassword = 10009;
    static constexpr UINT kNewPasswordEmpty = 10017;
    static constexpr UINT kTooShort = 10008;
    static constexpr UINT kConfirmationDiffers = 10007;
    static constexpr UINT kCaption = 0;
    // The name the list gives an account whose edited name is left empty.
    static constexpr const char16_t* kDefaultName = u"Twitter Account";
};

struct FacebookEdit {
    using Service = FacebookDialogs;
    static constexpr UINT kTemplate = 10025;
    static constexpr int kList = 1025;
    static constexpr int kEditButton = 1027;
    static constexpr UINT kWrongCurrentPassword = 132;
    static constexpr UINT kNewPasswordEmpty = 131;
    static constexpr UINT kTooShort = 106;
    static constexpr UINT kConfirmationDiffers = 129;
    static constexpr UINT kCaption = 10030;
    static constexpr const char16_t* kDefaultName = u"Facebook Account";
};

// Typed fixture, so each test runs once per service struct. Stored() is the account every dialog
// starts from: name alice, password secret1, prompt skipped, no publishing credentials.
template <typename Edit> class AccountEditDialogTest : public testing::Test {
protected:
    using Service = typename Edit::Service;
    using Account = typename Service::Account;

    static Account Stored() {
        Account account = AccountNamed<Service>(u"alice");
        account.skipPasswordPrompt = true;
        return account;
    }

    // Gives each test its own configuration home, so stores made by one test do not carry into the
    // next.
    TempConfigHome home_;
};

using Edits = testing::Types<TwitterEdit, FacebookEdit>;
TYPED_TEST_SUITE(AccountEditDialogTest, Edits);

TYPED_TEST(AccountEditDialogTest, OpensWithTheAccountAndFollowsItsChecks) {
    // The dialog opens with the name change on, the password change off, and no-publish checked
    // because the account has no publishing id. Each checkbox enables or disables the edits it
    // governs.
    AccountEditDialog<typename TestFixture::Service> dialog(TestFixture::Stored());
    RunModal(dialog, [](DialogUser& user) {
        EXPECT_EQ(user.TemplateId(), TypeParam::kTemplate);
        EXPECT_EQ(user.Text(kName), QStringLiteral("alice"));
        EXPECT_TRUE(user.IsChecked(kChangeName));
        EXPECT_TRUE(user.IsEnabled(kName));
        EXPECT_FALSE(user.IsChecked(kChangePassword));
        EXPECT_FALSE(user.IsEnabled(kNewPassword));
        EXPECT_FALSE(user.IsEnabled(kNewPasswordAgain));
        EXPECT_TRUE(user.IsChecked(kSkipPrompt));
        EXPECT_TRUE(user.IsChecked(kNoPublish));
        EXPECT_FALSE(user.IsEnabled(kPublishUser));
        EXPECT_FALSE(user.IsEnabled(kPublishPassword));

        user.Click(kChangeName);
        EXPECT_FALSE(user.IsEnabled(kName));
        user.Click(kChangePassword);
        EXPECT_TRUE(user.IsEnabled(kNewPassword));
        EXPECT_TRUE(user.IsEnabled(kNewPasswordAgain));
        user.Click(kNoPublish);
        EXPECT_TRUE(user.IsEnabled(kPublishUser));
        EXPECT_TRUE(user.IsEnabled(kPublishPassword));

        // The four password fields are checked as secret edits, with the publishing user edit
        // passed separately.
        ExpectSecretEdits(user,
                          {kCurrentPassword, kNewPassword, kNewPasswordAgain, kPublishPassword},
                          kPublishUser);
    });
}

TYPED_TEST(AccountEditDialogTest, StoredPublishingCredentialsAreShownAndCanBeDropped) {
    auto account = TestFixture::Stored();
    account.publishUserId = u"publisher";
    account.publishPassword = u"publish-secret";
    AccountEditDialog<typename TestFixture::Service> dialog(account);
    const INT_PTR result = RunModal(dialog, [](DialogUser& user) {
        EXPECT_FALSE(user.IsChecked(kNoPublish));
        EXPECT_TRUE(user.IsEnabled(kPublishUser));
        EXPECT_EQ(user.Text(kPublishUser), QStringLiteral("publisher"));
        EXPECT_EQ(user.Text(kPublishPassword), QStringLiteral("publish-secret"));
        // No publishing account: nothing is checked with the service.
        user.Click(kNoPublish);
        EXPECT_FALSE(user.IsEnabled(kPublishUser));
        // The current password is still required for OK, even when only the publishing settings
        // change.
        user.Type(kCurrentPassword, QStringLiteral("secret1"));
        user.Click(IDOK);
    });
    // Unchecking is enough to drop both stored publishing credentials from the edited account.
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.EditedAccount().publishUserId.empty());
    EXPECT_TRUE(dialog.EditedAccount().publishPassword.empty());
}

TYPED_TEST(AccountEditDialogTest, OkChangesNamePasswordAndPrompt) {
    AccountEditDialog<typename TestFixture::Service> dialog(TestFixture::Stored());
    // Name and password change in the same OK. Clicking the skip box clears the stored skip flag.
    const INT_PTR result = RunModal(dialog, [](DialogUser& user) {
        user.Retype(kName, QStringLiteral("alice2"));
        user.Type(kCurrentPassword, QStringLiteral("secret1"));
        user.Click(kChangePassword);
        user.Type(kNewPassword, QStringLiteral("12345"));
        user.Type(kNewPasswordAgain, QStringLiteral("12345"));
        user.Click(kSkipPrompt);
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The expected account is Stored() changed field by field, so any other field the dialog
    // alters fails the comparison.
    auto expected = TestFixture::Stored();
    expected.*TypeParam::Service::kName = u"alice2";
    expected.password = u"12345";
    expected.skipPasswordPrompt = false;
    EXPECT_EQ(dialog.EditedAccount(), expected);
}

// One OK the dialog must refuse: what is typed in each field and which message id the box must
// show.
struct Refusal {
    const char* what;
    QString name;
    QString currentPassword;
    bool changePassword;
    QString newPassword;
    QString again;
    // Index into the service's messages (wrong current password, new password empty, too
    // short, confirmation differs), or -1 for sharedMessage.
    int serviceMessage;
    UINT sharedMessage;
};

TYPED_TEST(AccountEditDialogTest, OkRefusalsKeepTheDialogOpenAndTheAccountUnchanged) {
    // Rows follow the check order: current password, empty new password, a password under five
    // units, a differing confirmation, then text with ';;' or ending in ';'.
    const Refusal refusals[] = {
        // Asked first, even when only the name changes.
        {"wrong current password", "renamed", "wrong", false, "", "", 0, 0},
        {"new password empty", "renamed", "secret1", true, "", "", 1, 0},
        {"new password of 4 units", "renamed", "secret1", true, "abcd", "abcd", 2, 0},
        {"confirmation differs", "renamed", "secret1", true, "abcde", "abcdf", 3, 0},
        {"password a record cannot hold", "renamed", "secret1", true, "abc;;de", "abc;;de", -1,
         61101},
        {"name a record cannot hold", "ali;;ce", "secret1", false, "", "", -1, 61103},
        {"name ending in ';'", "alice;", "secret1", false, "", "", -1, 61103},
    };
    const UINT serviceMessages[] = {TypeParam::kWrongCurrentPassword, TypeParam::kNewPasswordEmpty,
                                    TypeParam::kTooShort, TypeParam::kConfirmationDiffers};
    for (const Refusal& test : refusals) {
        SCOPED_TRACE(test.what);
        // Service messages are picked by index from the struct's ids, and shared ones are taken as
        // written. For example, index 3 gives kConfirmationDiffers.
        const UINT expected =
            test.serviceMessage < 0 ? test.sharedMessage : serviceMessages[test.serviceMessage];
        AccountEditDialog<typename TestFixture::Service> dialog(TestFixture::Stored());
        MessageBoxSeen seen;
        RunModal(dialog, [&](DialogUser& user) {
            user.Retype(kName, test.name);
            user.Type(kCurrentPassword, test.currentPassword);
            if (test.changePassword) {
                user.Click(kChangePassword);
                user.Type(kNewPassword, test.newPassword);
                user.Type(kNewPasswordAgain, test.again);
            }
            // Set up before the click, because the box appears during the click. seen receives the
            // box's text id, caption id and type.
            AnswerNextBox(IDOK, seen);
            user.Click(IDOK);
            EXPECT_TRUE(user.IsOpen());
        });
        EXPECT_EQ(seen.textId, expected);
        EXPECT_EQ(seen.captionId, TypeParam::kCaption);
        EXPECT_EQ(seen.type, MB_ICONEXCLAMATION);
        // A refused OK leaves EditedAccount equal to what the dialog opened with.
        EXPECT_EQ(dialog.EditedAccount(), TestFixture::Stored());
    }
}

TYPED_TEST(AccountEditDialogTest, IncompletePublishingCredentialsAsk) {
    // A user id without a publishing password asks a yes/no question. With Yes the dialog stays
    // open and the run ends in IDCANCEL; with No it closes with IDOK. Either way, the half-given
    // user id is not kept.
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes: correct them" : "No: go on without them");
        AccountEditDialog<typename TestFixture::Service> dialog(TestFixture::Stored());
        MessageBoxSeen question;
        const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
            user.Type(kCurrentPassword, QStringLiteral("secret1"));
            user.Click(kNoPublish);
            user.Type(kPublishUser, QStringLiteral("publisher"));
            AnswerNextBox(answer, question);
            user.Click(IDOK);
            if (answer == IDYES) {
                EXPECT_TRUE(user.IsOpen());
                // The user id edit takes the keys once the dialog is active again.
                EXPECT_EQ(user.Window()->focusWidget(), user.Control(kPublishUser));
            }
        });
        EXPECT_EQ(question.textId, 10004u);
        EXPECT_EQ(question.type, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(result, answer == IDYES ? IDCANCEL : IDOK);
        EXPECT_TRUE(dialog.EditedAccount().publishUserId.empty());
    }
}

// From the list: the edited name is made unique in one pass over the other accounts.
TYPED_TEST(AccountEditDialogTest, RenameFromTheListIsMadeUnique) {
    using Service = typename TestFixture::Service;
    struct Case {
        const char* what;
        QString typed;
        std::u16string listed;
    };
    const Case cases[] = {
        // "A(1)" comes before "A": the single pass gives "A(1)" a second time.
        {"existing name", "A", u"A(1)"},
        {"own name", "B", u"B"},
        {"empty name", "", TypeParam::kDefaultName},
    };
    // Each case restores the same three accounts, edits the third row and accepts the list, so the
    // stored names show what the rename became.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        StoreAccounts<Service>({u"A(1)", u"A", u"B"}, 0);
        AccountListDialog<Service> list(0);
        RunModal(list, [&](DialogUser& user) {
            // The handler is set before the Edit click because the edit dialog opens during that
            // click.
            WhenDialogOpens(TypeParam::kTemplate, [&](DialogUser& edit) {
                edit.Retype(kName, test.typed);
                edit.Type(kCurrentPassword, QStringLiteral("secret1"));
                edit.Click(IDOK);
            });
            // Row 2 is B, the account being edited, so typing its own name leaves it unchanged.
            user.PickRow(TypeParam::kList, 2);
            user.Click(TypeParam::kEditButton);
            user.Click(IDOK);
        });
        EXPECT_EQ(StoredNames<Service>(), (Names{u"A(1)", u"A", test.listed}));
    }
}

TYPED_TEST(AccountEditDialogTest, RefusedEditFromTheListKeepsTheOldName) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b"}, 0);
    AccountListDialog<Service> list(0);
    MessageBoxSeen seen;
    RunModal(list, [&](DialogUser& user) {
        WhenDialogOpens(TypeParam::kTemplate, [&](DialogUser& edit) {
            edit.Retype(kName, QStringLiteral("renamed"));
            edit.Type(kCurrentPassword, QStringLiteral("secret1"));
            edit.Click(kChangePassword);
            AnswerNextBox(IDOK, seen);
            edit.Click(IDOK);
            EXPECT_TRUE(edit.IsOpen());
            // After the refusal the edit is cancelled, so the list must still show both old rows
            // and the store must still hold both names.
            edit.Click(IDCANCEL);
        });
        user.PickRow(TypeParam::kList, 1);
        user.Click(TypeParam::kEditButton);
        EXPECT_EQ(RowTexts(user, TypeParam::kList), (Names{u"a", u"b"}));
        user.Click(IDOK);
    });
    // Checking the password change without typing a new one gives the empty-password message.
    EXPECT_EQ(seen.textId, TypeParam::kNewPasswordEmpty);
    EXPECT_EQ(StoredNames<Service>(), (Names{u"a", u"b"}));
}

// Text a user may type or paste into the name and the new password, by field: the dialog
// refuses it with a message and keeps the account, or gives back exactly what the edit
// shows, which the store then holds and reads back unchanged.
TYPED_TEST(AccountEditDialogTest, HostileTextIsRefusedOrStoredAsShown) {
    using Service = typename TestFixture::Service;
    // Each hostile text goes once into the name and once into both new-password fields. It is
    // pasted, so the dialog sees whatever the edit made of it.
    for (const bool name : {true, false}) {
        for (const HostileText& input : HostileTexts()) {
            SCOPED_TRACE(std::string(name ? "name: " : "password: ") + input.what);
            AccountEditDialog<Service> dialog(TestFixture::Stored());
            MessageBoxSeen seen;
            std::u16string shown;
            const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
                user.Type(kCurrentPassword, QStringLiteral("secret1"));
                if (name) {
                    user.Paste(kName, Q(input.text));
                    // The edit may show something other than input.text, and an accepted account
                    // must hold exactly what was shown.
                    shown = U16(user.Text(kName));
                } else {
                    user.Click(kChangePassword);
                    user.Paste(kNewPassword, Q(input.text));
                    user.Paste(kNewPasswordAgain, Q(input.text));
                    shown = U16(user.Text(kNewPassword));
                }
                AnswerNextBox(IDOK, seen);
                user.Click(IDOK);
            });
            // Any result other than IDOK is a refusal: a message box must have appeared and the
            // account must be unchanged.
            if (result != IDOK) {
                EXPECT_TRUE(seen.shown);
                EXPECT_EQ(dialog.EditedAccount(), TestFixture::Stored());
                continue;
            }
            const typename Service::Account edited = dialog.EditedAccount();
            EXPECT_EQ(name ? edited.*Service::kName : edited.password, shown);
            // Saving and loading the single edited account must give it back field for field.
            ASSERT_EQ(Service::Store::SaveAll({{0, edited}}), 0);
            EXPECT_EQ(StoredAccounts<Service>(), (typename Service::AccountMap{{0, edited}}));
        }
    }
}

} // namespace
