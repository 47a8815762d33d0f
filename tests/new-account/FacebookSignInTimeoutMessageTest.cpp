// The Facebook new-account dialog when the sign-in page's connection times out. The process
// runs in a network namespace of its own (root), where connects give up after about 7 s and
// a listener with a full accept queue never answers.
#include "FacebookNewAccountDialog.h"

#include <DialogDriver.h>
#include <DialogTestRun.h>
#include <EventWait.h>
#include <ServiceSettingsWriter.h>
#include <TempConfigHome.h>
#include <TestNetwork.h>
#include <TestText.h>

#include "TavWebBrowser.h"

#include <gtest/gtest.h>

namespace {

bool isolated = false;

TEST(FacebookNewAccountSignInTimeout, ShowsTheTimeOutMessageAndOffersSignInAgain) {
    if (!isolated) {
        GTEST_SKIP() << "needs a private network namespace (root)";
    }
    TempConfigHome config;
    UnansweringListener listener;
    WriteServiceString(u"GraphApiHost", u"127.0.0.1:" + Widen(std::to_string(listener.Port())));
    WriteServiceString(u"GraphApiScheme", u"http");
    WriteServiceString(u"FacebookWebScheme", u"http");
    TavWebBrowser::CTavWebBrowserInit();
    FacebookNewAccountDialog dialog(0);
    MessageBoxSeen seen;
    RunModal(dialog, [&](DialogUser& user) {
        WhenDialogOpens(10022, [](DialogUser& window) {
            EXPECT_TRUE(WaitFor([&] { return !window.IsOpen(); }, 120000));
        });
        AnswerNextBox(IDOK, seen);
        user.Click(1024);
        EXPECT_TRUE(user.IsEnabled(1024));
        EXPECT_FALSE(user.IsEnabled(IDOK));
    });
    TavWebBrowser::CTavWebBrowserShutdown();
    EXPECT_EQ(seen.textId, 22269u);
    EXPECT_EQ(seen.captionId, 10030u);
    EXPECT_EQ(seen.type, static_cast<UINT>(MB_ICONEXCLAMATION));
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread exists: the namespace is per thread until then.
    isolated = IsolateNetwork();
    return RunDialogTests(argc, argv);
}
