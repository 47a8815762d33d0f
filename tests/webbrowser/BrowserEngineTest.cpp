// The browser library over the real engine (offscreen) against the stand-in pages. One
// process and one engine for every case: cookies come first, before any browser exists.
#include "BrowserTestHost.h"
#include "ClosedPort.h"
#include "NssTrust.h"
#include "ServiceSettingsWriter.h"
#include "StandinServer.h"
#include "TavAtlWindows.h"
#include "TempConfigHome.h"

#include <QApplication>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace TavWebBrowser;

namespace {

// A refused SetCookie is expected to return no sooner than this. main writes the value as the
// BrowserCookieWaitSeconds service setting, and the refused-cookie check uses it as the lower
// bound. Keeping it small keeps that case short.
constexpr DWORD kCookieWaitSeconds = 2;

// Both pointers are set in main to servers on main's stack, so they are valid only while
// RUN_ALL_TESTS runs. securePages serves https with a test CA that main makes trusted.
StandinServer* pages = nullptr;
StandinServer* securePages = nullptr;

std::string PageUrl(const std::string& path, const std::string& host = "127.0.0.1") {
    return "http://" + host + ":" + std::to_string(pages->Port()) + path;
}

// Goes from a handle given by GetBrowserHandle to the widget behind it. qobject_cast gives null
// when that widget is not a web view, which the callers assert on.
QWebEngineView* ViewOf(HWND window) {
    return qobject_cast<QWebEngineView*>(static_cast<QWidget*>(TavAtlWidgetFromHandle(window)));
}

// Waits for the window, then for the loads it finishes from now on.
class LoadCounter {
public:
    // The view is also the connection's context, so the count stops when the view goes away. Loads
    // that finished before the counter existed are not counted, so tests create it just after the
    // handle appears and then wait for finished == 1.
    explicit LoadCounter(QWebEngineView* view) {
        QObject::connect(view, &QWebEngineView::loadFinished, view, [this] { ++finished; });
    }
    // Counts every loadFinished, whether or not the load succeeded, so a reload counts too.
    int finished = 0;
};

// Matches only the path; the query is kept apart in entry.query. Journal order is kept, so back()
// is the latest matching request.
std::vector<JournalEntry> Requests(const std::string& path) {
    std::vector<JournalEntry> found;
    for (const JournalEntry& entry : pages->Journal()) {
        if (entry.path == path) {
            found.push_back(entry);
        }
    }
    return found;
}

Cookie FacebookCookie(const char16_t* name, const char16_t* value, const char16_t* domain) {
    Cookie cookie;
    cookie.SetURL(u"http://www.facebook.test/");
    cookie.SetName(name);
    cookie.SetValue(value);
    cookie.SetDomain(domain);
    cookie.SetPath(u"/");
    return cookie;
}

// Loads the cookie echo in a fresh browser and gives the Cookie header it sent.
std::string CookiesSentToFacebook() {
    // The count taken before loading makes the wait succeed only on a new request, not on one left
    // by an earlier call. "(none)" is returned only if the journal has no such request at all,
    // which keeps it apart from an empty Cookie header.
    BrowserTestHost host;
    CTavWebBrowser browser;
    host.browser = &browser;
    const size_t before = Requests("/pages/cookies").size();
    browser.CreateBrowser(host.handle, ClientRect(host),
                          Widen(PageUrl("/pages/cookies", "www.facebook.test")).c_str());
    EXPECT_TRUE(WaitFor([&] { return Requests("/pages/cookies").size() > before; }));
    browser.DestroyBrowser();
    const std::vector<JournalEntry> requests = Requests("/pages/cookies");
    return requests.empty() ? std::string("(none)") : requests.back().Header("Cookie");
}

// The order matters: these cookies are set before any browser exists in the process, and every
// later test shares this one engine.
TEST(BrowserCookies, SetRejectAndDeleteAsTheNextRequestSeesThem) {
    // Before any browser: the engine starts for the cookie store alone.
    EXPECT_TRUE(SetCookie(FacebookCookie(u"locale", u"en_US", u".facebook.test")));
    EXPECT_TRUE(SetCookie(FacebookCookie(u"xs", u"42", u".facebook.test")));
    // Setting what is already there is taken again (a sign-in sets its locale each time).
    EXPECT_TRUE(SetCookie(FacebookCookie(u"locale", u"en_US", u".facebook.test")));

    // The refused cookie is checked for time as well as result. SetCookie returns false only after
    // waiting kCookieWaitSeconds, so with 2 the elapsed time must be at least 2 s.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(SetCookie(FacebookCookie(u"stray", u"1", u".other.test")));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(kCookieWaitSeconds));

    // The first browser's request shows the store: both accepted cookies are sent, and the refused
    // one is not.
    std::string sent = CookiesSentToFacebook();
    EXPECT_NE(sent.find("locale=en_US"), std::string::npos) << sent;
    EXPECT_NE(sent.find("xs=42"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("stray"), std::string::npos) << sent;

    // Deleting a name that was never set still returns true.
    EXPECT_TRUE(DeleteCookie(u"http://www.facebook.test/", u"locale"));
    EXPECT_TRUE(DeleteCookie(u"http://www.facebook.test/", u"never-set"));
    sent = CookiesSentToFacebook();
    EXPECT_EQ(sent.find("locale"), std::string::npos) << sent;
    EXPECT_NE(sent.find("xs=42"), std::string::npos) << sent;

    // Without a name: every cookie sent to that address.
    EXPECT_TRUE(DeleteCookie(u"http://www.facebook.test/", nullptr));
    // An empty string, not "(none)", shows that a request was made and carried no Cookie header
    // value.
    EXPECT_EQ(CookiesSentToFacebook(), "");
}

// The whole cookie is refused, not cut at the ';'. No "locale" reaches the page at all.
TEST(BrowserCookies, TextsThatWouldAddAttributesAreRefused) {
    EXPECT_FALSE(SetCookie(FacebookCookie(u"locale", u"en; domain=.evil.test", u".facebook.test")));
    EXPECT_EQ(CookiesSentToFacebook().find("locale"), std::string::npos);
}

// Each notice records GetURL at the moment the host handles it, so the expected lists check the
// notifications and the browser's address together.
TEST(BrowserWindow, LoadStartOncePerDistinctAddress) {
    BrowserTestHost host;
    CTavWebBrowser browser;
    host.browser = &browser;
    const std::u16string plain = Widen(PageUrl("/pages/plain"));
    browser.CreateBrowser(host.handle, ClientRect(host), plain.c_str());
    // GetURL stays null until the window exists.
    EXPECT_EQ(browser.GetURL(), nullptr);
    // This OpenURL comes before the window exists. The expected notices hold only the creation
    // address, so this call leads to no load.
    browser.OpenURL(Widen(PageUrl("/pages/plain?title=early")).c_str()); // no window yet
    ASSERT_TRUE(WaitFor([&] { return browser.GetBrowserHandle() != 0; }));
    QWebEngineView* view = ViewOf(browser.GetBrowserHandle());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &host);
    // The counter is attached only once the handle exists. The first load must still be running
    // then, or the wait for 1 would never end.
    LoadCounter loads(view);
    ASSERT_TRUE(WaitFor([&] { return loads.finished == 1; }));
    // wParam is 0 for a load start, and GetURL already gives the new address while the notice is
    // handled.
    EXPECT_EQ(host.notices, (std::vector<Notice>{{WM_BROWSER_LOADSTART, 0, plain}}));

    // A server redirect reports where it led, fragment included, and only that.
    const std::u16string target = Widen(PageUrl("/pages/plain?title=target#frag"));
    // The target is percent-encoded inside the query so that its '?', '=' and '#' belong to the
    // "to" value and not to the redirect address.
    browser.OpenURL(
        Widen(PageUrl("/pages/redirect?to=/pages/plain%3Ftitle%3Dtarget%23frag")).c_str());
    ASSERT_TRUE(WaitFor([&] { return loads.finished == 2; }));
    EXPECT_EQ(host.notices.back(), (Notice{WM_BROWSER_LOADSTART, 0, target}));
    EXPECT_EQ(host.notices.size(), 2u);

    // Neither a reload nor opening the current address reports anything.
    view->reload();
    // The reload is load 3 and adds no notice, which the full list at the end confirms.
    ASSERT_TRUE(WaitFor([&] { return loads.finished == 3; }));
    // The count is taken after the reload. OpenURL of the address already shown must send no
    // request, and the check after the next load gives a stray request time to appear in the
    // journal.
    const size_t plainRequests = Requests("/pages/plain").size();
    browser.OpenURL(target.c_str());

    // A script changing the address while the page loads: its end reports the change.
    browser.OpenURL(Widen(PageUrl("/pages/hash?to=changed")).c_str());
    // Only this page gets a LOADEND, because its script added "#changed" during the load. Earlier
    // loads ended on the address they started with and report no end.
    ASSERT_TRUE(WaitFor([&] { return loads.finished == 4; }));
    EXPECT_EQ(Requests("/pages/plain").size(), plainRequests);
    EXPECT_EQ(host.notices,
              (std::vector<Notice>{
                  {WM_BROWSER_LOADSTART, 0, plain},
                  {WM_BROWSER_LOADSTART, 0, target},
                  {WM_BROWSER_LOADSTART, 0, Widen(PageUrl("/pages/hash?to=changed"))},
                  {WM_BROWSER_LOADEND, 0, Widen(PageUrl("/pages/hash?to=changed#changed"))}}));
    browser.DestroyBrowser();
}

// The window exists while GetURL is still null, and the first notice is for the opened address. So
// nothing was reported for the creation address by then.
TEST(BrowserWindow, OpenUrlNavigatesOnceTheWindowExists) {
    BrowserTestHost host;
    CTavWebBrowser browser;
    host.browser = &browser;
    browser.CreateBrowser(host.handle, ClientRect(host), Widen(PageUrl("/pages/never")).c_str());
    ASSERT_TRUE(WaitFor([&] { return browser.GetBrowserHandle() != 0; }));
    EXPECT_EQ(browser.GetURL(), nullptr);
    const std::u16string plain = Widen(PageUrl("/pages/plain?title=opened"));
    browser.OpenURL(plain.c_str());
    // Count == 1 together with front() being the opened address rules out a notice from creation.
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_BROWSER_LOADSTART) == 1; }));
    EXPECT_EQ(host.notices.front().url, plain);
    browser.DestroyBrowser();
}

// Calling destroy before the window exists is a no-op: the window still appears and its load
// starts. Afterwards the handle value is kept even once the window is gone, and destroy with that
// stale handle does nothing.
TEST(BrowserWindow, DestroyBeforeTheWindowDoesNothingAndAfterKeepsTheHandle) {
    BrowserTestHost host;
    CTavWebBrowser browser;
    host.browser = &browser;
    browser.CreateBrowser(host.handle, ClientRect(host),
                          Widen(PageUrl("/pages/plain?title=d")).c_str());
    browser.DestroyBrowser(); // nothing to close yet
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_BROWSER_LOADSTART) == 1; }));
    const HWND window = browser.GetBrowserHandle();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(IsWindow(window));

    browser.DestroyBrowser();
    EXPECT_EQ(browser.GetBrowserHandle(), window);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    EXPECT_EQ(browser.GetBrowserHandle(), window);
    browser.DestroyBrowser(); // the closed window's handle reaches nothing

    // The closed browser navigates no more; a second browser's load shows the time passed.
    browser.OpenURL(Widen(PageUrl("/pages/plain?title=after-close")).c_str());
    // This is used for its delay. A second browser's whole load finishes, which gives the closed
    // browser's OpenURL time to reach the server if it were going to.
    CookiesSentToFacebook();
    for (const JournalEntry& entry : Requests("/pages/plain")) {
        EXPECT_NE(entry.query, "title=after-close");
    }
    // Only the first load start was reported. Nothing followed the close.
    EXPECT_EQ(host.notices.size(), 1u);
}

// With no host.browser set, the notices record null URLs, and only counts and sizes are checked.
TEST(BrowserWindow, SecondCreateLeavesTheFirstWindowWithItsHost) {
    BrowserTestHost first;
    BrowserTestHost second;
    CTavWebBrowser browser;
    browser.CreateBrowser(first.handle, ClientRect(first),
                          Widen(PageUrl("/pages/plain?title=1")).c_str());
    ASSERT_TRUE(WaitFor([&] { return first.Count(WM_BROWSER_LOADSTART) == 1; }));
    const HWND firstWindow = browser.GetBrowserHandle();
    browser.CreateBrowser(second.handle, ClientRect(second),
                          Widen(PageUrl("/pages/plain?title=2")).c_str());
    ASSERT_TRUE(WaitFor([&] { return second.Count(WM_BROWSER_LOADSTART) == 1; }));
    // The second create gives the object a new handle. The first window stays open and keeps
    // reporting to its own host.
    EXPECT_NE(browser.GetBrowserHandle(), firstWindow);
    EXPECT_TRUE(IsWindow(firstWindow));

    ViewOf(firstWindow)->load(QUrl(QString::fromStdString(PageUrl("/pages/plain?title=1b"))));
    ASSERT_TRUE(WaitFor([&] { return first.Count(WM_BROWSER_LOADSTART) == 2; }));
    // The first window's second load reaches only the first host. The second host still has just
    // its own start.
    EXPECT_EQ(second.notices.size(), 1u);

    // The first window is closed directly by message. DestroyBrowser then closes the current,
    // second window.
    SendMessageW(firstWindow, WM_CLOSE, 0, 0);
    browser.DestroyBrowser();
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(firstWindow); }));
}

// Each case gets its own host and browser, so Count(WM_BROWSER_LOADERROR) == 1 counts only that
// address.
TEST(BrowserWindow, LoadErrorsOtherThanTimeOutsGiveWParamZero) {
    const struct {
        std::string url;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"}, // refused, -102
        {"http://nowhere.invalid/"},                                // unknown host, -105
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.url);
        BrowserTestHost host;
        CTavWebBrowser browser;
        browser.CreateBrowser(host.handle, ClientRect(host), Widen(each.url).c_str());
        ASSERT_TRUE(WaitFor([&] { return host.Count(WM_BROWSER_LOADERROR) == 1; }));
        for (const Notice& notice : host.notices) {
            if (notice.message == WM_BROWSER_LOADERROR) {
                EXPECT_EQ(notice.wParam, 0u);
            }
        }
        browser.DestroyBrowser();
    }
}

// A title of 1100 characters is expected on the popup cut to its first 1023. Host geometry is set
// so that the popup's frame can be compared with it.
TEST(BrowserWindow, PopupCoversTheHostOwnedAndTitledByIt) {
    const QString title(1100, QChar(u'T'));
    BrowserTestHost host(title);
    host.setGeometry(70, 50, 520, 400);
    CTavWebBrowser browser;
    host.browser = &browser;
    RECT rect{10, 10, 300, 200};
    // The rect is left, top, right, bottom: {10, 10, 300, 200} is expected as QRect(10, 10, 290,
    // 190), since width is 300 − 10 and height is 200 − 10.
    browser.CreateBrowser(host.handle, rect, Widen(PageUrl("/pages/popup")).c_str());

    QWebEngineView* popup = nullptr;
    // Any visible top-level web view counts as the popup. The browser's own child view is not
    // top-level, so it is not picked.
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<QWebEngineView*>(widget); view && view->isVisible()) {
                popup = view;
            }
        }
        return popup != nullptr;
    }));
    EXPECT_EQ(popup->parentWidget(), &host);
    EXPECT_TRUE(popup->isWindow());
    EXPECT_EQ(popup->windowTitle(), title.left(1023));
    EXPECT_EQ(popup->frameGeometry(), host.frameGeometry());

    // The popup reports to the opener's host, into the one shared address.
    const std::u16string popupPage = Widen(PageUrl("/pages/plain?title=popup"));
    // The notice URL is the main browser's GetURL, so the popup's address showing up there proves
    // the popup writes to the shared address.
    ASSERT_TRUE(
        WaitFor([&] { return !host.notices.empty() && host.notices.back().url == popupPage; }));
    // The main browser child stays where it was asked to be.
    QWebEngineView* child = ViewOf(browser.GetBrowserHandle());
    EXPECT_EQ(child->geometry(), QRect(10, 10, 290, 190));
    // The popup is closed first; DestroyBrowser runs after that.
    popup->close();
    browser.DestroyBrowser();
}

// The test certificate is trusted only through the NSS home set up in main from
// secureServer.CaFile() before CTavWebBrowserInit.
TEST(BrowserWindow, HttpsPageOfATrustedTestCaLoads) {
    BrowserTestHost host;
    CTavWebBrowser browser;
    host.browser = &browser;
    const std::u16string page =
        Widen("https://localhost:" + std::to_string(securePages->Port()) + "/pages/plain");
    browser.CreateBrowser(host.handle, ClientRect(host), page.c_str());
    ASSERT_TRUE(WaitFor([&] { return browser.GetBrowserHandle() != 0; }));
    LoadCounter loads(ViewOf(browser.GetBrowserHandle()));
    ASSERT_TRUE(WaitFor([&] { return loads.finished == 1; }));
    // A certificate it did not trust would end in WM_BROWSER_LOADERROR.
    EXPECT_EQ(host.notices, (std::vector<Notice>{{WM_BROWSER_LOADSTART, 0, page}}));
    browser.DestroyBrowser();
}

// Last: stops the engine, then starts it again.
TEST(BrowserLifecycle, AfterShutdownNothingWorksUntilTheNextInit) {
    // This runs last by declaration order, because it stops the shared engine. It starts the
    // engine again at the end so that main's final shutdown has something to stop.
    BrowserTestHost host;
    CTavWebBrowser open;
    open.CreateBrowser(host.handle, ClientRect(host),
                       Widen(PageUrl("/pages/plain?title=o")).c_str());
    ASSERT_TRUE(WaitFor([&] { return open.GetBrowserHandle() != 0; }));
    const HWND window = open.GetBrowserHandle();

    // Shutdown closes open windows, sets the handle to 0 and makes GetURL give an empty string
    // rather than null.
    CTavWebBrowserShutdown();
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); })); // closed by the stop
    EXPECT_EQ(open.GetBrowserHandle(), 0u);
    EXPECT_EQ(std::u16string(open.GetURL()), u"");
    CTavWebBrowser browser;
    browser.CreateBrowser(host.handle, ClientRect(host), Widen(PageUrl("/pages/plain")).c_str());
    EXPECT_FALSE(SetCookie(FacebookCookie(u"late", u"1", u".facebook.test")));
    EXPECT_FALSE(DeleteCookie(u"http://www.facebook.test/", u"late"));
    // The condition is never true, so this only waits 500 ms, giving a window that must not appear
    // time to show up.
    WaitFor([] { return false; }, 500); // room for a window that must not come
    EXPECT_EQ(browser.GetBrowserHandle(), 0u);
    EXPECT_TRUE(host.notices.empty());

    // After a new Init, cookie calls succeed again without a browser, and a new browser's request
    // carries the cookie.
    CTavWebBrowserInit();
    EXPECT_TRUE(SetCookie(FacebookCookie(u"again", u"1", u".facebook.test")));
    EXPECT_NE(CookiesSentToFacebook().find("again=1"), std::string::npos);
}

} // namespace

// Order matters here. The flags are in the environment before QApplication and the engine read
// them. The config home exists before the setting is written. The servers and the trusted CA are
// ready before Init. Shutdown runs before these locals are destroyed.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test host names of the cookie domains are served here.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--host-resolver-rules=\"MAP *.facebook.test 127.0.0.1\"",
           1);
    QApplication application(argc, argv);
    TempConfigHome configHome;
    WriteServiceDword(u"BrowserCookieWaitSeconds", kCookieWaitSeconds);
    StandinServer server;
    pages = &server;
    StandinServer secureServer(StandinServer::Options{true});
    securePages = &secureServer;
    NssTrustedHome home(secureServer.CaFile());
    CTavWebBrowserInit();
    const int result = RUN_ALL_TESTS();
    CTavWebBrowserShutdown();
    return result;
}
