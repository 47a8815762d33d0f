/*
 * Shared helpers for the new-account tests of both services. PublishingContacted tells from the
 * server's journal whether any request under /api/ arrived. The Twitter sign-in presses the page
 * button, waits for the browser visit, then types the seven-character PIN it carried. The Facebook
 * sign-in starts the web engine at most once per process, with *.facebook.test resolving to
 * loopback; a global environment shuts the engine down after the last test. Each twin's Arrange
 * seeds the server state its tests expect.
 */
#include "NewAccountTwins.h"

#include "TavWebBrowser.h"

#include <EventWait.h>
#include <ServiceSettingsWriter.h>
#include <TestText.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Stops the engine after the last test, if one of them started it.
class EngineStop : public testing::Environment {
public:
    void TearDown() override {
        if (started) {
            TavWebBrowser::CTavWebBrowserShutdown();
        }
    }
    bool started = false;
};

EngineStop* const engineStop =
    static_cast<EngineStop*>(testing::AddGlobalTestEnvironment(new EngineStop));

} // namespace

bool PublishingContacted(const StandinServer& server) {
    for (const JournalEntry& entry : server.Journal()) {
        // rfind with position 0 is a prefix test: "/api/post" counts, but "/v1/api/post" does not.
        if (entry.path.rfind("/api/", 0) == 0) {
            return true;
        }
    }
    return false;
}

BrowserVisit TwitterPinSignIn::OpenPage(DialogUser& user) {
    const size_t seen = browser_.Visits().size();
    user.Click(kPageButton);
    // Only visits recorded after the click are waited for, so an earlier test's visit cannot
    // satisfy this one.
    std::optional<BrowserVisit> visit = browser_.WaitForVisit(seen);
    if (!visit) {
        ADD_FAILURE() << "the browser was not opened";
        return {};
    }
    EXPECT_EQ(visit->status, 200) << visit->url << " " << visit->error;
    EXPECT_EQ(visit->pin.size(), 7u) << visit->url;
    return *visit;
}

std::string TwitterPinSignIn::Run(DialogUser& user) {
    const std::string pin = OpenPage(user).pin;
    user.Type(kPinEdit, QString::fromStdString(pin));
    user.Click(kConfirmButton);
    EXPECT_TRUE(NewAccountFocused(user, kNewAccountPassword));
    return pin;
}

void FacebookWindowSignIn::StartEngine() {
    if (engineStop->started) {
        return;
    }
    // The host mapping is set before the engine starts, which reads these flags at startup.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--host-resolver-rules=\"MAP *.facebook.test 127.0.0.1\"",
           1);
    TavWebBrowser::CTavWebBrowserInit();
    engineStop->started = true;
}

void FacebookWindowSignIn::PointWebHost(const StandinServer& server) {
    WriteServiceString(u"FacebookWebHost",
                       u"www.facebook.test:" + Widen(std::to_string(server.Port())));
}

void FacebookWindowSignIn::With(DialogUser& user, const std::function<void(SignInPage&)>& act) {
    // The window handler is registered before the click that opens the window.
    WhenDialogOpens(kSignInWindow, [act](DialogUser& window) {
        SignInPage page(window.Window());
        ASSERT_TRUE(page.WaitForElement(QStringLiteral("allow"))) << "no sign-in form";
        act(page);
        EXPECT_TRUE(WaitFor([&] { return !window.IsOpen(); })) << "the sign-in stayed open";
    });
    user.Click(kSignInButton);
}

void FacebookWindowSignIn::As(DialogUser& user, const QString& email) {
    With(user, [email](SignInPage& page) {
        page.Type(QStringLiteral("email"), email);
        page.Type(QStringLiteral("pass"), QStringLiteral("fb-secret"));
        page.Click(QStringLiteral("allow"));
    });
}

void TwitterNewAccountTwin::Arrange(const StandinServer& server) {
    server.SetState(R"({"twitter_user": {"screen_name": "newuser", "user_id": "42"},
                        "publish_users": {"me": "pubpass"}})");
}

void FacebookNewAccountTwin::Arrange(const StandinServer& server) {
    FacebookWindowSignIn::PointWebHost(server);
    server.SetState(R"({"publish_users": {"me": "pubpass"}})");
}
