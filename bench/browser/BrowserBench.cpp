// From CreateBrowser to the first WM_BROWSER_LOADSTART and to WM_BROWSER_LOADEND for the
// page given, then the CPU time and peak RSS of all engine processes, their CPU time since
// the program started and when the clock started. Prints one JSON line.
#include "FirstPageFigures.h"
#include "ProcessTree.h"
#include "TavAtlHostedWindows.h"
#include "TavWebBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

struct Timings {
    QElapsedTimer clock;
    double startMs = -1;
    double endMs = -1;
};

LRESULT OnNotification(void* context, UINT message, WPARAM, LPARAM) {
    auto* timings = static_cast<Timings*>(context);
    const double now = static_cast<double>(timings->clock.nsecsElapsed()) / 1e6;
    if (message == WM_BROWSER_LOADSTART && timings->startMs < 0) {
        timings->startMs = now;
    } else if (message == WM_BROWSER_LOADEND && timings->endMs < 0) {
        timings->endMs = now;
        QCoreApplication::quit();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s URL\n", argv[0]);
        return 2;
    }
    const QString url = QString::fromUtf8(argv[1]);
    QApplication application(argc, argv);
    QWidget host;
    host.setGeometry(0, 0, 800, 600);
    host.show();
    Timings timings;
    const HWND handle = TavAtlAttachWindow(&host, &OnNotification, &timings);
    TavWebBrowser::CTavWebBrowserInit();
    TavWebBrowser::CTavWebBrowser browser;

    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    const double cpuAtStartMs = CpuOfProcessTreeMs();
    const double clockAtMs = MonotonicMs();
    timings.clock.start();
    browser.CreateBrowser(handle, RECT{0, 0, 800, 600},
                          reinterpret_cast<const char16_t*>(url.utf16()));
    const int result = application.exec();
    const double cpuTotalMs = CpuOfProcessTreeMs();
    const double cpuMs = cpuTotalMs - cpuAtStartMs;
    const long rssKb = PeakRssOfProcessTreeKb();
    browser.DestroyBrowser();
    TavWebBrowser::CTavWebBrowserShutdown();
    if (result != 0) {
        return result;
    }
    PrintFirstPageFigures({timings.startMs, timings.endMs, cpuMs, rssKb, clockAtMs, cpuTotalMs});
    return 0;
}
