// Every bitmap of the dialogs that show them, drawn at the screen's device pixel ratio
// (QT_SCALE_FACTOR, set per ctest entry): none scaled up from a smaller pixmap.
#include "AccountDialogTestSupport.h"
#include "AccountListDialog.h"
#include "AttachmentFileDialog.h"
#include "DrawnBitmaps.h"
#include "FacebookComposeDialog.h"
#include "FileDialogFixture.h"
#include "TweetComposeDialog.h"

#include <gtest/gtest.h>

namespace {

// The tweet compose dialog's picture filter.
constexpr UINT kPictureFilter = 10016;

qreal ScreenScale() {
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// `least`: the bitmaps the dialog shows at the least, so that a check of none fails.
void ExpectCrisp(const DialogUser& user, int least) {
    ASSERT_EQ(user.Window()->devicePixelRatioF(), ScreenScale());
    const DrawnBitmaps bitmaps = BitmapsOf(user.Window());
    EXPECT_GE(bitmaps.shown, least);
    EXPECT_EQ(bitmaps.scaledUp, QStringList());
}

using CrispBitmapsTest = TempHomeTest;

TEST_F(CrispBitmapsTest, AttachmentFileDialog) {
    MakeFile(Path("home/Documents/picture.png"));
    AttachmentFileDialog dialog(kPictureFilter, 0);
    RunModal(dialog, [](DialogUser& user) {
        // Five navigation buttons, three favourite buttons, the places.
        ExpectCrisp(user, 5 + 3 + 3);
    });
}

TEST_F(CrispBitmapsTest, AccountLists) {
    StoreAccounts<TwitterDialogs>({u"alice", u"bob"}, 0);
    StoreAccounts<FacebookDialogs>({u"alice@example.com", u"bob@example.com"}, 1);
    // Six buttons and both rows' images.
    TwitterAccountListDialog twitter(0);
    RunModal(twitter, [](DialogUser& user) { ExpectCrisp(user, 6 + 2); });
    FacebookAccountListDialog facebook(0);
    RunModal(facebook, [](DialogUser& user) { ExpectCrisp(user, 6 + 2); });
}

TEST_F(CrispBitmapsTest, ComposeDialogsBrowseButton) {
    ComposeInput input;
    input.message = u"Hello";
    input.document = u"/tmp/report.odt";
    TwitterAccount twitterAccount;
    TweetComposeDialog tweet(twitterAccount, 0, input);
    RunModal(tweet, [](DialogUser& user) { ExpectCrisp(user, 1); });
    FacebookAccount facebookAccount;
    FacebookComposeDialog facebook(facebookAccount, 0, input);
    RunModal(facebook, [](DialogUser& user) { ExpectCrisp(user, 1); });
}

} // namespace
