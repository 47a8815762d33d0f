// Hostile text pasted into the compose and password dialogs of both services, as a user
// would: nothing crashes, and what a dialog gives back for posting or checking is exactly
// what its edit showed, or it is refused with a message and the dialog stays open.
#include "FacebookComposeDialog.h"
#include "HostileText.h"
#include "PasswordDialog.h"
#include "TempConfigHome.h"
#include "TweetComposeDialog.h"

#include "DialogDriver.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each service's compose dialog and how its edit's line breaks go out.
struct TweetCompose {
    using Dialog = TweetComposeDialog;
    using Account = TwitterAccount;
    static constexpr int kEdit = 10001;
    // A tweet is one line: each line break becomes a space.
    static constexpr char16_t kPostedLineBreak[] = u" ";
};

struct FacebookCompose {
    using Dialog = FacebookComposeDialog;
    using Account = FacebookAccount;
    static constexpr int kEdit = 1033;
    static constexpr char16_t kPostedLineBreak[] = u"\r\n";
};

template <typename Compose> class ComposeHostileInputTest : public testing::Test {
protected:
    TempConfigHome home_;
};

using Composes = testing::Types<TweetCompose, FacebookCompose>;
TYPED_TEST_SUITE(ComposeHostileInputTest, Composes);

TYPED_TEST(ComposeHostileInputTest, PostsExactlyWhatTheEditShowsOrRefusesAtOk) {
    constexpr int kEdit = TypeParam::kEdit;
    for (const HostileText& input : HostileTexts()) {
        SCOPED_TRACE(input.what);
        typename TypeParam::Account account;
        typename TypeParam::Dialog dialog(account, 0, ComposeInput{});
        QString shown;
        MessageBoxSeen seen;
        const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
            user.Paste(kEdit, Q(input.text));
            shown = user.Text(kEdit);
            // The tweet counter enables OK after its short delay.
            ASSERT_TRUE(QTest::qWaitFor([&] { return user.IsEnabled(IDOK); }, 5000));
            AnswerNextBox(IDOK, seen);
            user.Click(IDOK);
        });
        if (result != IDOK) {
            EXPECT_TRUE(seen.shown);
            EXPECT_EQ(dialog.MessageText(), u"");
            continue;
        }
        EXPECT_FALSE(seen.shown);
        std::u16string posted;
        for (const char16_t unit : U16(shown)) {
            posted += unit == u'\n' ? std::u16string(TypeParam::kPostedLineBreak)
                                    : std::u16string(1, unit);
        }
        EXPECT_EQ(dialog.MessageText(), posted);
    }
}

template <typename Service> class PasswordHostileInputTest : public testing::Test {};

using Services = testing::Types<TwitterDialogs, FacebookDialogs>;
TYPED_TEST_SUITE(PasswordHostileInputTest, Services);

// The typed password is compared with the account's: it must come back unit for unit.
TYPED_TEST(PasswordHostileInputTest, GivesBackExactlyWhatWasTyped) {
    constexpr int kEdit = TypeParam::kPasswordEdit;
    for (const HostileText& input : HostileTexts()) {
        SCOPED_TRACE(input.what);
        PasswordDialog<TypeParam> dialog(0);
        QString shown;
        const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
            user.Paste(kEdit, Q(input.text));
            shown = user.Text(kEdit);
            user.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.password.str(), U16(shown));
    }
}

} // namespace
