// The floor: a bare QWebEngineView loading the same page. From creating the view to the
// first committed address and to the end of the load, then the CPU time and peak RSS of all
// engine processes, their CPU time since the program started and when the clock started.
// Prints one JSON line.
#include "FirstPageFigures.h"
#include "ProcessTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s URL\n", argv[0]);
        return 2;
    }
    const QUrl url(QString::fromUtf8(argv[1]));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QWidget host;
    host.setGeometry(0, 0, 800, 600);
    host.show();
    QElapsedTimer clock;
    double startMs = -1;
    double endMs = -1;
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });

    const double cpuAtStartMs = CpuOfProcessTreeMs();
    const double clockAtMs = MonotonicMs();
    clock.start();
    auto* view = new QWebEngineView(&host);
    view->setGeometry(0, 0, 800, 600);
    QObject::connect(view, &QWebEngineView::urlChanged, [&] {
        if (startMs < 0) {
            startMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
    });
    QObject::connect(view, &QWebEngineView::loadFinished, [&] {
        endMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        QCoreApplication::quit();
    });
    view->show();
    view->load(url);
    const int result = application.exec();
    const double cpuTotalMs = CpuOfProcessTreeMs();
    const double cpuMs = cpuTotalMs - cpuAtStartMs;
    const long rssKb = PeakRssOfProcessTreeKb();
    if (result != 0) {
        return result;
    }
    PrintFirstPageFigures({startMs, endMs, cpuMs, rssKb, clockAtMs, cpuTotalMs});
    return 0;
}
