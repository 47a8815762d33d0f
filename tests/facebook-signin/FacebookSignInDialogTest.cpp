// The sign-in window with the real engine (offscreen) against the stand-in sign-in pages,
// served under the test host names graph.facebook.test and www.facebook.test.
#include "FacebookSignInDialog.h"
#include "SignInPage.h"

#include <ClosedPort.h>
#include <DialogDriver.h>
#include <EventWait.h>
#include <NssTrust.h>
#include <ServiceSettingsWriter.h>
#include <StandinServer.h>
#include <TempConfigHome.h>
#include <TestText.h>

#include "TavBL.h"
#include "TavWebBrowser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>

namespace {

using testing::HasSubstr;
using testing::Not;
using namespace TavWebBrowser;

constexpr const char16_t* kSessionCookies[] = {u"W", u"c_user", u"e",  u"lu", u"presence",
                                               u"s", u"sct",    u"wd", u"xs"};

// Renderer processes of the engine: the processes its zygotes, children of this process,
// forked (they keep the zygote's command line).
int RendererProcesses() {
    std::map<long, long> parentOf;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        std::ifstream stat("/proc/" + name + "/stat");
        std::string line;
        if (name.find_first_not_of("0123456789") == std::string::npos && std::getline(stat, line) &&
            line.rfind(')') != std::string::npos) {
            // Field 4, the parent id, follows the ") X " after the command name.
            parentOf[std::stol(name)] = std::stol(line.substr(line.rfind(')') + 4));
        }
    }
    closedir(proc);
    int count = 0;
    for (const auto& [pid, parent] : parentOf) {
        const auto grandparent = parentOf.find(parent);
        count += grandparent != parentOf.end() && grandparent->second == getpid() ? 1 : 0;
    }
    return count;
}

class FacebookSignInDialogTest : public ::testing::Test {
protected:
    // One engine per process: the host names and the trusted test CA go in before it starts.
    static void SetUpTestSuite() {
        setenv("QTWEBENGINE_CHROMIUM_FLAGS",
               "--host-resolver-rules=\"MAP *.facebook.test 127.0.0.1, MAP *.github.io 127.0.0.1\"",
               1);
        config_ = std::make_unique<TempConfigHome>();
        server_ = std::make_unique<StandinServer>();
        secureServer_ = std::make_unique<StandinServer>(StandinServer::Options{true});
        home_ = std::make_unique<NssTrustedHome>(secureServer_->CaFile());
        CTavWebBrowserInit();
    }
    static void TearDownTestSuite() {
        CTavWebBrowserShutdown();
        home_.reset();
        secureServer_.reset();
        server_.reset();
        config_.reset();
    }

    void SetUp() override {
        CTavRegistry services(u"Software\\TAV\\TavTwitter\\8.0\\Services", HKEY_CURRENT_USER, 0);
        services.DeleteValue(nullptr, u"FacebookCookieDomain");
        WriteServiceDword(u"BrowserCookieWaitSeconds", 5);
        PointSignInAt(*server_, u"http");
        server_->Reset();
        SetSuiteLanguage(1033);
    }

    // The Graph host and the Facebook web host both on `server`, under the test names.
    static void PointSignInAt(const StandinServer& server, const std::u16string& scheme) {
        const std::u16string port = Widen(std::to_string(server.Port()));
        WriteServiceString(u"GraphApiHost", u"graph.facebook.test:" + port);
        WriteServiceString(u"GraphApiScheme", scheme);
        WriteServiceString(u"FacebookWebHost", u"www.facebook.test:" + port);
        WriteServiceString(u"FacebookWebScheme", scheme);
    }

    static void SetSuiteLanguage(DWORD lcid) {
        CTavRegistry registry(TavGetRegPath(TAV_REGPATH_SUITE_LANGUAGE), HKEY_CURRENT_USER, 0);
        ASSERT_TRUE(registry.WriteDwordValue(nullptr, u"LCID", lcid));
    }

    // The requests for the authorise page that reached `server`.
    static std::vector<JournalEntry> AuthorizeRequests(const StandinServer& server) {
        std::vector<JournalEntry> found;
        for (const JournalEntry& entry : server.Journal()) {
            if (entry.method == "GET" && entry.path == "/oauth/authorize") {
                found.push_back(entry);
            }
        }
        return found;
    }

    // Waits for the form, then for the dialog to end after `act` used it.
    static void UseForm(DialogUser& user, const std::function<void(SignInPage&)>& act) {
        SignInPage page(user.Window());
        ASSERT_TRUE(page.WaitForElement(QStringLiteral("allow"))) << "no sign-in form";
        act(page);
        EXPECT_TRUE(WaitFor([&] { return !user.IsOpen(); })) << "the dialog stayed open";
    }

    static std::unique_ptr<TempConfigHome> config_;
    static std::unique_ptr<StandinServer> server_;
    static std::unique_ptr<StandinServer> secureServer_;
    static std::unique_ptr<NssTrustedHome> home_;
};

std::unique_ptr<TempConfigHome> FacebookSignInDialogTest::config_;
std::unique_ptr<StandinServer> FacebookSignInDialogTest::server_;
std::unique_ptr<StandinServer> FacebookSignInDialogTest::secureServer_;
std::unique_ptr<NssTrustedHome> FacebookSignInDialogTest::home_;

TEST_F(FacebookSignInDialogTest, TypedSignInGivesTheTokenTheServiceAnswersFor) {
    const struct {
        const char* scheme;
        const StandinServer* server;
    } cases[] = {{"http", server_.get()}, {"https", secureServer_.get()}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scheme);
        PointSignInAt(*each.server, Widen(each.scheme));
        FacebookSignInDialog dialog(0);
        const INT_PTR result = RunModal(dialog, [](DialogUser& user) {
            UseForm(user, [](SignInPage& page) {
                page.Type(QStringLiteral("email"), QStringLiteral("new.user@example.com"));
                page.Type(QStringLiteral("pass"), QStringLiteral("secret"));
                page.Click(QStringLiteral("allow"));
            });
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(dialog.failureKind, 0);
        ASSERT_THAT(Narrow(dialog.accessToken), testing::StartsWith("EAAG"));
        EXPECT_THAT(each.server->Control(
                        "GET", "/me?fields=email&access_token=" + Narrow(dialog.accessToken), ""),
                    HasSubstr("new.user@example.com"));

        // The English application and locale; the redirect page as it is, not encoded.
        const std::vector<JournalEntry> requests = AuthorizeRequests(*each.server);
        ASSERT_FALSE(requests.empty());
        const std::string web = std::string(each.scheme) +
                                "://www.facebook.test:" + std::to_string(each.server->Port());
        EXPECT_EQ(requests.front().query,
                  "client_id=140512609330761&redirect_uri=" + web +
                      "/connect/login_success.html&type=user_agent&display=popup"
                      "&scope=email,publish_stream,offline_access");
        EXPECT_THAT(requests.front().Header("Cookie"), HasSubstr("locale=en_US"));
        EXPECT_FALSE(IsWindow(dialog.BrowserWindow()));
    }
}

TEST_F(FacebookSignInDialogTest, DenyEndsAsDeclined) {
    FacebookSignInDialog dialog(0);
    const INT_PTR result = RunModal(dialog, [](DialogUser& user) {
        UseForm(user, [](SignInPage& page) { page.Click(QStringLiteral("deny")); });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.failureKind, 0);
    EXPECT_EQ(dialog.accessToken, u"");
}

// The blank page that let the cookies in is the page that shows the form: one renderer
// process, as a bare view has.
TEST_F(FacebookSignInDialogTest, CookiesAndFormShareOneRenderer) {
    FacebookSignInDialog dialog(0);
    int renderers = 0;
    RunModal(dialog, [&](DialogUser& user) {
        UseForm(user, [&](SignInPage& page) {
            renderers = RendererProcesses();
            page.Click(QStringLiteral("deny"));
        });
    });
    EXPECT_EQ(renderers, 1);
}

TEST_F(FacebookSignInDialogTest, PageThatFailsToLoadEndsAsFailed) {
    WriteServiceString(u"GraphApiHost",
                       u"graph.facebook.test:" + Widen(std::to_string(ClosedPort())));
    FacebookSignInDialog dialog(0);
    const INT_PTR result = RunModal(
        dialog, [](DialogUser& user) { EXPECT_TRUE(WaitFor([&] { return !user.IsOpen(); })); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.failureKind, 1);
}

TEST_F(FacebookSignInDialogTest, ClosedBeforeAnyPageEndsAsDeclinedWithTheBrowserClosed) {
    server_->Fail(StandinFailure::Stall("/oauth/authorize", 20));
    FacebookSignInDialog dialog(0);
    HWND browser = 0;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        ASSERT_TRUE(WaitFor([&] { return !AuthorizeRequests(*server_).empty(); }));
        browser = dialog.BrowserWindow();
        ASSERT_TRUE(IsWindow(browser));
        user.Window()->close(); // the window's close button
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.failureKind, 0);
    EXPECT_NE(browser, 0u);
    EXPECT_FALSE(IsWindow(browser));
}

// The authorise page's peer failing: a reply that never completes is a load error that ends
// the window (kind 1); an error status or a redirect elsewhere is a page like any other,
// shown until the user closes the window (declined, kind 0).
TEST_F(FacebookSignInDialogTest, FailingAuthorisePageEndsAsFailedOrStaysForTheUser) {
    StandinFailure redirect = StandinFailure::Status("/oauth/authorize", 302, "");
    redirect.headers = {{"Location", "/pages/plain?title=elsewhere"}};
    const struct {
        const char* fault;
        StandinFailure failure;
        bool endsByItself;
        int failureKind;
    } cases[] = {
        {"closed without an answer", StandinFailure::Close("/oauth/authorize"), true, 1},
        {"reset mid-body", StandinFailure::Reset("/oauth/authorize"), true, 1},
        {"500", StandinFailure::Status("/oauth/authorize", 500, "<h1>down</h1>"), false, 0},
        {"503", StandinFailure::Status("/oauth/authorize", 503, ""), false, 0},
        {"302 elsewhere", redirect, false, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fault);
        server_->Reset();
        server_->Fail(test.failure);
        FacebookSignInDialog dialog(0);
        const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
            ASSERT_TRUE(WaitFor([&] { return !AuthorizeRequests(*server_).empty(); }));
            if (test.endsByItself) {
                EXPECT_TRUE(WaitFor([&] { return !user.IsOpen(); }));
                return;
            }
            // The page is shown; the window waits for the user.
            EXPECT_FALSE(WaitFor([&] { return !user.IsOpen(); }, 3000));
            user.Window()->close();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.failureKind, test.failureKind);
        EXPECT_EQ(dialog.accessToken, u"");
        EXPECT_FALSE(IsWindow(dialog.BrowserWindow()));
    }
}

// Under the test names and under the address the demo and a run by hand use, with the
// cookie domain the settings derive for each.
TEST_F(FacebookSignInDialogTest, KoreanSuiteLanguageUsesTheKoreanLocaleAndApplication) {
    SetSuiteLanguage(1042);
    const std::u16string port = Widen(std::to_string(server_->Port()));
    for (const char16_t* host : {u"www.facebook.test:", u"127.0.0.1:"}) {
        SCOPED_TRACE(Narrow(host));
        server_->Reset();
        WriteServiceString(u"FacebookWebHost", host + port);
        FacebookSignInDialog dialog(0);
        RunModal(dialog, [](DialogUser& user) {
            UseForm(user, [](SignInPage& page) {
                EXPECT_EQ(page.TextOf(QStringLiteral("locale")), QStringLiteral("ko_KR"));
                EXPECT_EQ(page.TextOf(QStringLiteral("title")),
                          QStringLiteral("Facebook에 로그인"));
                page.Click(QStringLiteral("deny"));
            });
        });
        const std::vector<JournalEntry> requests = AuthorizeRequests(*server_);
        ASSERT_FALSE(requests.empty());
        EXPECT_THAT(requests.front().query, testing::StartsWith("client_id=141389472605723&"));
        EXPECT_THAT(requests.front().Header("Cookie"), HasSubstr("locale=ko_KR"));
    }
}

// A cookie domain the engine would refuse (".0.1" for 127.0.0.1, what the settings once
// derived) is not set: the page comes at once, in its own language, and the log says why,
// once for the run. With the cookie tried, the form would wait out the long cookie wait.
TEST_F(FacebookSignInDialogTest, CookieDomainThatCannotFitIsLeftOutAndReportedOnce) {
    WriteServiceString(u"FacebookWebHost", u"127.0.0.1:" + Widen(std::to_string(server_->Port())));
    WriteServiceString(u"FacebookCookieDomain", u".0.1");
    WriteServiceDword(u"BrowserCookieWaitSeconds", 600);
    testing::internal::CaptureStderr();
    for (int opening = 0; opening < 2; ++opening) {
        FacebookSignInDialog dialog(0);
        RunModal(dialog, [](DialogUser& user) {
            UseForm(user, [](SignInPage& page) {
                EXPECT_EQ(page.TextOf(QStringLiteral("locale")), QStringLiteral("en_US"));
                page.Click(QStringLiteral("deny"));
            });
        });
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::vector<JournalEntry> requests = AuthorizeRequests(*server_);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests.front().Header("Cookie"), Not(HasSubstr("locale=")));
    const std::string line = "FacebookCookieDomain \".0.1\" does not fit http://127.0.0.1:";
    ASSERT_THAT(log, HasSubstr(line));
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

// A refusal the check cannot foresee (a public suffix of Chromium's list that the check's
// table lacks) still costs the cookie wait, but behind a window the user sees.
TEST_F(FacebookSignInDialogTest, WindowShowsWhileTheCookiesAreConfirmed) {
    WriteServiceString(u"FacebookWebHost",
                       u"quill.github.io:" + Widen(std::to_string(server_->Port())));
    WriteServiceString(u"FacebookCookieDomain", u".github.io");
    WriteServiceDword(u"BrowserCookieWaitSeconds", 3);
    FacebookSignInDialog dialog(0);
    RunModal(dialog, [&](DialogUser& user) {
        EXPECT_TRUE(user.Window()->isVisible());
        EXPECT_EQ(dialog.BrowserWindow(), 0u) << "the cookies were done before the window showed";
        UseForm(user, [](SignInPage& page) { page.Click(QStringLiteral("deny")); });
    });
    EXPECT_FALSE(AuthorizeRequests(*server_).empty());
}

TEST_F(FacebookSignInDialogTest, CookiesOfAnEarlierVisitAreGoneBeforeTheForm) {
    for (const char16_t* name : kSessionCookies) {
        Cookie cookie;
        cookie.SetURL(u"http://www.facebook.test/");
        cookie.SetName(name);
        cookie.SetValue(u"left");
        cookie.SetDomain(u".facebook.test");
        cookie.SetPath(u"/");
        ASSERT_TRUE(SetCookie(cookie));
    }
    Cookie kept;
    kept.SetURL(u"http://www.facebook.test/");
    kept.SetName(u"datr");
    kept.SetValue(u"kept");
    kept.SetDomain(u".facebook.test");
    kept.SetPath(u"/");
    ASSERT_TRUE(SetCookie(kept));

    FacebookSignInDialog dialog(0);
    RunModal(dialog, [](DialogUser& user) {
        UseForm(user, [](SignInPage& page) { page.Click(QStringLiteral("deny")); });
    });
    const std::vector<JournalEntry> requests = AuthorizeRequests(*server_);
    ASSERT_FALSE(requests.empty());
    const std::string sent = requests.front().Header("Cookie");
    EXPECT_THAT(sent, HasSubstr("locale=en_US"));
    EXPECT_THAT(sent, HasSubstr("datr=kept"));
    EXPECT_THAT(sent, Not(HasSubstr("=left")));
}

} // namespace
