// The sign-in window when the authorise page's connection times out. The process runs in a
// network namespace of its own (root), where connects give up after about 7 s and a
// listener with a full accept queue never answers.
#include "FacebookSignInDialog.h"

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

TEST(FacebookSignInTimeout, EndsWithFailureKindTwo) {
    if (!isolated) {
        GTEST_SKIP() << "needs a private network namespace (root)";
    }
    TempConfigHome config;
    UnansweringListener listener;
    WriteServiceString(u"GraphApiHost", u"127.0.0.1:" + Widen(std::to_string(listener.Port())));
    WriteServiceString(u"GraphApiScheme", u"http");
    WriteServiceString(u"FacebookWebScheme", u"http");
    TavWebBrowser::CTavWebBrowserInit();
    FacebookSignInDialog dialog(0);
    const INT_PTR result = RunModal(dialog, [](DialogUser& user) {
        EXPECT_TRUE(WaitFor([&] { return !user.IsOpen(); }, 120000));
    });
    TavWebBrowser::CTavWebBrowserShutdown();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.failureKind, 2);
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread exists: the namespace is per thread until then.
    isolated = IsolateNetwork();
    return RunDialogTests(argc, argv);
}
