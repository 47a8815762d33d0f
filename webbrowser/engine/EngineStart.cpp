#include "TavEngineApi.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

// Chromium runs its own threads beside Qt's event loop, which the program's modal loops
// pump, so the multi-threaded message loop needs nothing more here.
bool TavEngineStart(const TavEngineSettings* settings) {
    if (settings == nullptr || settings->size < sizeof(TavEngineSettings) ||
        QCoreApplication::instance() == nullptr) {
        return false;
    }
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    return true;
}

// Chromium itself ends with the GUI application; drop what this run cached.
void TavEngineStop() {
    if (QCoreApplication::instance() != nullptr) {
        QWebEngineProfile::defaultProfile()->clearHttpCache();
    }
}
