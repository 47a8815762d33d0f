#include "TwitterServicesFixture.h"

#include <TavBL.h>
#include <TwitterJobStarters.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

class UploadProgressTest : public TwitterServicesTest {};

// While the service holds its answer back after the upload's body went out, the wait
// window says so with a busy bar, not with a full bar of bytes sent.
TEST_F(UploadProgressTest, WaitWindowShowsTheWaitForTheAnswerOnceTheBodyIsOut) {
    TavEnsureGuiApplication();
    StandinFailure stall;
    stall.path = "/2/upload.xml";
    stall.action = "stall";
    stall.seconds = 2;
    Server().Fail(stall);

    bool busyBarSeen = false;
    QString message;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* bar = qobject_cast<QProgressBar*>(widget);
                bar && bar->isVisible() && bar->maximum() == 0 && !busyBarSeen) {
                busyBarSeen = true;
                if (auto* label = bar->parentWidget()->findChild<QLabel*>()) {
                    message = label->text();
                }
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
    EXPECT_TRUE(busyBarSeen);
    EXPECT_EQ(message.toStdString(), "Sent. Waiting for the answer...");
}

} // namespace
