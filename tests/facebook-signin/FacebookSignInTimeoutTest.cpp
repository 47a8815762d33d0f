// A sign-in whose authorise page's connection times out, seen by the sign-in window and by the
// new-account dialog that runs it. The process runs in a network namespace of its own (root),
// where connects give up after about 7 s and a listener with a full accept queue never answers.
#include "FacebookNewAccountDialog.h"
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

#include <memory>

namespace {

bool isolated = false;

class FacebookSignInTimeout : public testing::Test {
protected:
    // One engine per process; the authorise page on a listener that never answers.
    static void SetUpTestSuite() {
        if (!isolated) {
            return;
        }
        config_ = std::make_unique<TempConfigHome>();
        listener_ = std::make_unique<UnansweringListener>();
        WriteServiceString(u"GraphApiHost",
                           u"127.0.0.1:" + Widen(std::to_string(listener_->Port())));
        WriteServiceString(u"GraphApiScheme", u"http");
        WriteServiceString(u"FacebookWebScheme", u"http");
        TavWebBrowser::CTavWebBrowserInit();
    }
    static void TearDownTestSuite() {
        if (!isolated) {
            return;
        }
        TavWebBrowser::CTavWebBrowserShutdown();
        listener_.reset();
        config_.reset();
    }

    void SetUp() override {
        if (!isolated) {
            GTEST_SKIP() << "needs a private network namespace (root)";
        }
    }

    static void WaitUntilClosed(DialogUser& user) {
        EXPECT_TRUE(WaitFor([&] { return !user.IsOpen(); }, 120000));
    }

    static std::unique_ptr<TempConfigHome> config_;
    static std::unique_ptr<UnansweringListener> listener_;
};

std::unique_ptr<TempConfigHome> FacebookSignInTimeout::config_;
std::unique_ptr<UnansweringListener> FacebookSignInTimeout::listener_;

TEST_F(FacebookSignInTimeout, EndsWithFailureKindTwo) {
    FacebookSignInDialog dialog(0);
    const INT_PTR result = RunModal(dialog, WaitUntilClosed);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.failureKind, 2);
}

TEST_F(FacebookSignInTimeout, NewAccountDialogShowsTheTimeOutMessageAndOffersSignInAgain) {
    FacebookNewAccountDialog dialog(0);
    MessageBoxSeen seen;
    RunModal(dialog, [&](DialogUser& user) {
        WhenDialogOpens(10022, WaitUntilClosed);
        AnswerNextBox(IDOK, seen);
        user.Click(1024);
        EXPECT_TRUE(user.IsEnabled(1024));
        EXPECT_FALSE(user.IsEnabled(IDOK));
    });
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
