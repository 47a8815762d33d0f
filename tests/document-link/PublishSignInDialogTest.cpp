// The publishing sign-in dialog, typed into and clicked like a user would.
#include "PublishSignInDialog.h"

#include "DialogDriver.h"
#include "ModuleRecord.h"
#include "SecretEditChecks.h"
#include "TavIMM.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kUserIdEdit = 10039;
constexpr int kPasswordEdit = 10040;

// Reads the extended style of the edit with that control id through the edit wrapper for the
// dialog's item handle; the tests check single bits of it.
DWORD ExtendedStyle(CHDDialog& dialog, int id) {
    return CHDCEditBase::FromHandle(dialog.GetHDlgItem(id))->GetExtendedStyle();
}

TEST(PublishSignInDialogTest, OkOnlyWithBothFilledAndTheTypedValuesReturned) {
    PublishSignInDialog dialog;
    // RunModal drives the open dialog through the callback and returns the code the dialog ended
    // with, here IDOK once both edits hold text.
    const INT_PTR result = RunModal(dialog, [&dialog](DialogUser& user) {
        EXPECT_EQ(user.TemplateId(), 10027u);
        EXPECT_TRUE(user.HasFocus(kUserIdEdit));
        EXPECT_FALSE(user.IsEnabled(IDOK));
        EXPECT_EQ(ExtendedStyle(dialog, kUserIdEdit) & 0x40, 0x40u);
        EXPECT_EQ(ExtendedStyle(dialog, kPasswordEdit) & 0x08, 0x08u);

        // The language set here is the one that must come back once the focus leaves the password
        // edit for the user id edit.
        QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, 0x412);
        user.Type(kUserIdEdit, QStringLiteral("writer@example.com"));
        EXPECT_FALSE(user.IsEnabled(IDOK));
        user.Type(kPasswordEdit, QStringLiteral("pw 1"));
        EXPECT_TRUE(user.IsEnabled(IDOK));
        EXPECT_FALSE(user.ShowsTypedText(kPasswordEdit));
        // Latin input only while the password edit has the focus.
        EXPECT_EQ(CurrentInputLanguage(), 0x409);
        // Emptying the user id moves the focus off the password edit and disables OK again, since
        // OK needs both edits filled.
        user.Retype(kUserIdEdit, QString());
        EXPECT_EQ(CurrentInputLanguage(), 0x412);
        EXPECT_FALSE(user.IsEnabled(IDOK));
        user.Type(kUserIdEdit, QStringLiteral("writer"));
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The fields are read after the dialog closed, so they hold what the edits showed at OK: the
    // retyped user id, not the first one.
    EXPECT_EQ(dialog.userId.str(), u"writer");
    EXPECT_EQ(dialog.password.str(), u"pw 1");
}

TEST(PublishSignInDialogTest, CancelGivesCancel) {
    PublishSignInDialog dialog;
    EXPECT_EQ(RunModal(dialog, [](DialogUser& user) { user.Click(IDCANCEL); }), IDCANCEL);
}

TEST(PublishSignInDialogTest, IdentityAndTheProcessWideHelpTopic) {
    PublishSignInDialog dialog;
    const GUID classId{
        0xBFEBC1D6, 0x6A14, 0x4906, {0xB7, 0x06, 0xD5, 0xE9, 0xDB, 0x9D, 0xEB, 0x15}};
    EXPECT_TRUE(dialog.GetDialogClassId() == classId);
    EXPECT_EQ(std::u16string(dialog.GetHelpTopic()), u"/tools/twitter/twitter(new).htm");

    // The help topic is shared by all instances, so setting it also changes what an existing
    // dialog reports; the test puts the first topic back afterwards.
    PublishSignInDialog::SetHelpTopic(u"/tools/facebook/facebook(new).htm");
    EXPECT_EQ(std::u16string(PublishSignInDialog().GetHelpTopic()),
              u"/tools/facebook/facebook(new).htm");
    EXPECT_EQ(std::u16string(dialog.GetHelpTopic()), u"/tools/facebook/facebook(new).htm");
    PublishSignInDialog::SetHelpTopic(u"/tools/twitter/twitter(new).htm");

    // Copies the map pair by pair, up to and including the first pair whose id is zero, which ends
    // it.
    std::vector<DWORD> map;
    const DWORD* pair = dialog.GetContextHelpMap();
    do {
        map.insert(map.end(), pair, pair + 2);
    } while ((pair += 2)[-2] != 0);
    EXPECT_EQ(map, (std::vector<DWORD>{1, 12531, 2, 12532, 1019, 12533, 1020, 12534, 0, 0}));
}

TEST(PublishSignInDialogTest, TheKoreanTemplateHasTheSameControls) {
    // Points resource loading at the Korean module so the dialog loads its Korean template, then
    // restores the saved module after the run.
    const HINSTANCE english = ResourceInstance();
    TavSetResourceInstance(&ModuleRecord(), LanguageModule("KOR"));
    PublishSignInDialog dialog;
    const INT_PTR result = RunModal(dialog, [](DialogUser& user) {
        user.Type(kUserIdEdit, QStringLiteral("id"));
        user.Type(kPasswordEdit, QStringLiteral("pw"));
        user.Click(IDOK);
    });
    TavSetResourceInstance(&ModuleRecord(), english);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.userId.str(), u"id");
}

} // namespace
