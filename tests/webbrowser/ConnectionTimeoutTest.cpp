// A load that times out while connecting reaches the host as WM_BROWSER_LOADERROR with
// wParam 1. The process runs in a network namespace of its own, where loopback connects
// give up after two SYN retries (about 7 s) and a listener with a full accept queue
// never answers.
#include "BrowserTestHost.h"
#include "TestNetwork.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace TavWebBrowser;

namespace {

bool isolated = false;

TEST(BrowserConnectionTimeout, ReachesTheHostAsWParamOne) {
    if (!isolated) {
        GTEST_SKIP() << "needs a private network namespace (root)";
    }
    UnansweringListener listener;

    BrowserTestHost host;
    CTavWebBrowser browser;
    const std::string url = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/";
    browser.CreateBrowser(host.handle, ClientRect(host), Widen(url).c_str());
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_BROWSER_LOADERROR) == 1; }, 120000));
    for (const Notice& notice : host.notices) {
        if (notice.message == WM_BROWSER_LOADERROR) {
            EXPECT_EQ(notice.wParam, 1u);
        }
    }
    browser.DestroyBrowser();
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Before any thread exists: the namespace is per thread until then.
    isolated = IsolateNetwork();
    QApplication application(argc, argv);
    CTavWebBrowserInit();
    const int result = RUN_ALL_TESTS();
    CTavWebBrowserShutdown();
    return result;
}
