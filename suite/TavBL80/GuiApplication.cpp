#include "TavBL.h"

#include <QApplication>

#include <cerrno>

void TavShareGlContextsWithBrowser() {
    // The engine can only share contexts that were asked for before the application exists.
    if (!QCoreApplication::instance()) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
}

void TavEnsureGuiApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    // The program ignores its command line: Qt gets the program's name alone, so options it
    // would read there (-platform, -display, -style) cannot change or abort a launch.
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    // Deliberately never destroyed: dialogs and the browser engine use it up to exit.
    new QApplication(argc, argv);
}
