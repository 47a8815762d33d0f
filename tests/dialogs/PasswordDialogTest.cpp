// The password prompts of both services, typed into and clicked like a user would.
#include "PasswordDialog.h"
#include "DialogDriver.h"
#include "TavIMM.h"

#include <gtest/gtest.h>

namespace {

LRESULT InputLanguage() {
    return QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_GET_INPUT_LANGUAGE, 0);
}

template <typename Service> class PasswordDialogTest : public testing::Test {
protected:
    static constexpr int kEdit = Service::kPasswordEdit;
};

using Services = testing::Types<TwitterDialogs, FacebookDialogs>;
TYPED_TEST_SUITE(PasswordDialogTest, Services);

TYPED_TEST(PasswordDialogTest, OkOnceTypedAndTheTypedTextReturned) {
    constexpr int kEdit = TestFixture::kEdit;
    QimControl(0, QIM_CMD_INPUT_LANGUAGE, QIM_SET_INPUT_LANGUAGE, 0x412);
    PasswordDialog<TypeParam> dialog(0);
    const INT_PTR result = RunModal(dialog, [&dialog](DialogUser& user) {
        EXPECT_EQ(user.TemplateId(), TypeParam::kPassword.templateId);
        EXPECT_TRUE(user.HasFocus(kEdit));
        EXPECT_FALSE(user.IsEnabled(IDOK));
        // Latin input while the edit has the focus.
        EXPECT_EQ(InputLanguage(), 0x409);

        user.Type(kEdit, QStringLiteral("p"));
        EXPECT_TRUE(user.IsEnabled(IDOK));
        user.Retype(kEdit, QString());
        EXPECT_FALSE(user.IsEnabled(IDOK));
        user.Type(kEdit, QStringLiteral("S3cret pass"));
        EXPECT_TRUE(user.IsEnabled(IDOK));
        // The Latin-only style on top of the template's password echo keeps it hidden.
        EXPECT_FALSE(user.ShowsTypedText(kEdit));
        EXPECT_EQ(CHDCEditBase::FromHandle(dialog.GetHDlgItem(kEdit))->GetExtendedStyle(),
                  HDES_PASSWORD | HDES_LATIN_ONLY);

        // Leaving the edit gives the language back; coming back switches again.
        user.Focus(IDCANCEL);
        EXPECT_EQ(InputLanguage(), 0x412);
        user.Focus(kEdit);
        EXPECT_EQ(InputLanguage(), 0x409);
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.password, u"S3cret pass");
    EXPECT_EQ(InputLanguage(), 0x412);
}

TYPED_TEST(PasswordDialogTest, CancelGivesTwo) {
    constexpr int kEdit = TestFixture::kEdit;
    PasswordDialog<TypeParam> clicked(0);
    EXPECT_EQ(RunModal(clicked,
                       [](DialogUser& user) {
                           user.Type(kEdit, QStringLiteral("typed"));
                           user.Click(IDCANCEL);
                       }),
              IDCANCEL);
    PasswordDialog<TypeParam> escaped(0);
    EXPECT_EQ(RunModal(escaped, [](DialogUser& user) { user.PressKey(Qt::Key_Escape); }), IDCANCEL);
}

} // namespace
