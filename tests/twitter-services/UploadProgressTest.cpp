#include "TwitterServicesFixture.h"

#include <TavBL.h>
#include <TwitterJobStarters.h>

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

namespace {

class UploadProgressTest : public TwitterServicesTest {};

// The bytes the request layer sends reach the progress bar of the wait window that the UI
// thread shows while the job runs.
TEST_F(UploadProgressTest, WaitWindowShowsTheUploadedBytes) {
    TavEnsureGuiApplication();
    // The service holds its answer back, so the window stays up after the body went out.
    StandinFailure stall;
    stall.path = "/2/upload.xml";
    stall.action = "stall";
    stall.seconds = 2;
    Server().Fail(stall);

    int highest = -1;
    int maximum = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* bar = qobject_cast<QProgressBar*>(widget); bar && bar->isVisible()) {
                highest = std::max(highest, bar->value());
                maximum = bar->maximum();
            }
        }
    });
    watch.start(50);

    TwitterAccount account;
    account.tokenKey = Widen(kAccessToken);
    account.tokenSecret = Widen(kTokenSecret);
    std::u16string path = WritePicture("photo.png", std::string(2'000'000, 'p'));
    ASSERT_EQ(UploadPictureToTwitPic(account, path), 0);
    watch.stop();
    EXPECT_GT(maximum, 0);
    EXPECT_EQ(highest, maximum);
}

} // namespace
