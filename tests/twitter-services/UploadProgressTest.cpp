#include "TwitterServicesFixture.h"

#include <TavBL.h>
#include <TwitterJobStarters.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <functional>

namespace {

class UploadProgressTest : public TwitterServicesTest {};

// While the service holds its answer back after a body went out, the wait window says so
// with a busy bar, not with a full bar of bytes sent: the same for the request layer (the
// picture upload, as every Graph call) and the Twitter client (the status update).
TEST_F(UploadProgressTest, WaitWindowShowsTheWaitForTheAnswerOnceTheBodyIsOut) {
    TavEnsureGuiApplication();
    TwitterAccount account;
    account.tokenKey = Widen(kAccessToken);
    account.tokenSecret = Widen(kTokenSecret);
    struct Case {
        const char* path;
        std::function<int()> send;
    };
    const Case cases[] = {
        {"/2/upload.xml",
         [&] {
             std::u16string path = WritePicture("photo.png", std::string(2'000'000, 'p'));
             return UploadPictureToTwitPic(account, path);
         }},
        {"/statuses/update.xml", [&] { return PostTwitterStatus(account, u"hello"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        StandinFailure stall;
        stall.path = test.path;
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
        EXPECT_EQ(test.send(), 0);
        watch.stop();
        EXPECT_TRUE(busyBarSeen);
        EXPECT_EQ(message.toStdString(), "Sent. Waiting for the answer...");
    }
}

} // namespace
