#include "TavBL.h"

#include <QApplication>

#include <cerrno>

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
