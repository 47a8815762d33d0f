// The floor: a bare QWebEngineView of the sign-in window's size loading the same
// authorise page, from creating the view to the form on screen.
#include "FormPainted.h"
#include "Measure.h"

#include <QApplication>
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
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });

    const Measure measure;
    QWidget host;
    host.setGeometry(0, 0, 520, 420);
    auto* view = new QWebEngineView(&host);
    view->setGeometry(0, 0, 520, 420);
    WhenPagePainted(view, [&] {
        measure.Print();
        QCoreApplication::quit();
    });
    host.show();
    view->load(url);
    return application.exec();
}
