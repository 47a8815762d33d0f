#include "EngineBrowser.h"
#include "EngineCookies.h"
#include "EngineGraphics.h"
#include "EngineState.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <memory>

namespace {

struct Engine {
    bool started = false;
    std::unique_ptr<EngineCookies> cookies;
    // The cookie store takes requests only once a page has started (Cookies()). The page
    // started for it waits here for the next browser, which takes it over.
    std::unique_ptr<QWebEnginePage> sparePage;
};

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

// Cookie operations need a page that has started; one without a spare page starts a
// blank one, so a run that sets no cookie pays for no page of its own.
EngineCookies& Cookies() {
    Engine& engine = TheEngine();
    if (!engine.sparePage) {
        engine.sparePage = std::make_unique<QWebEnginePage>(QWebEngineProfile::defaultProfile());
        engine.sparePage->load(QUrl(QStringLiteral("about:blank")));
    }
    return *engine.cookies;
}

} // namespace

bool EngineStarted() {
    return TheEngine().started;
}

std::unique_ptr<QWebEnginePage> TakeSparePage() {
    return std::move(TheEngine().sparePage);
}

void EngineSetCookie(const char16_t* url, const TavEngineCookie* cookie,
                     TavEngineCompletion* done) {
    if (!EngineStarted() || cookie == nullptr) {
        done->Complete(false);
        return;
    }
    Cookies().Set(url, cookie, done);
}

void EngineDeleteCookies(const char16_t* url, const char16_t* name, TavEngineCompletion* done) {
    if (!EngineStarted()) {
        done->Complete(false);
        return;
    }
    Cookies().Delete(url, name, done);
}

// Chromium runs its own threads beside Qt's event loop, which the program's modal loops
// pump, so the multi-threaded message loop needs nothing more here.
bool TavEngineStart(const TavEngineSettings* settings) {
    Engine& engine = TheEngine();
    if (settings == nullptr || settings->size < sizeof(TavEngineSettings) ||
        QCoreApplication::instance() == nullptr) {
        return false;
    }
    if (engine.started) {
        return true;
    }
    TavEnginePrepareGraphics();
    // Qt 6.4 starts Chromium on Linux with the page's accessibility off unless this is set:
    // a screen reader then found an empty document. Chromium builds the page's tree only
    // once a screen reader asks, so nothing is spent without one.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) {
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    }
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    // A failed load leaves an empty page instead of Chromium's own error page.
    profile->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    engine.cookies = std::make_unique<EngineCookies>(profile->cookieStore());
    engine.started = true;
    return true;
}

// Chromium itself ends with the GUI application; drop what this run cached.
void TavEngineStop() {
    Engine& engine = TheEngine();
    if (!engine.started) {
        return;
    }
    engine.started = false;
    CloseAllBrowsers();
    engine.cookies.reset();
    engine.sparePage.reset();
    QWebEngineProfile::defaultProfile()->clearHttpCache();
}

const TavEngineFunctions* TavEngineGetFunctions() {
    static const TavEngineFunctions functions{
        sizeof(TavEngineFunctions), &EngineCreateBrowser, &EnginePostTask,
        &EngineSetCookie,           &EngineDeleteCookies, &EngineWaitUntil};
    return &functions;
}
