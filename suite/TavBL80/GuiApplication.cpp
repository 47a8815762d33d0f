#include "TavBL.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cerrno>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt 6.4 reports a font without shaping tables for a script as an uncategorised warning,
// once for every font it tries, so a message in a rare script printed dozens of lines; no
// logging rule can single it out.
void DropFontShapingWarnings(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg &&
        message.trimmed().startsWith(QLatin1String("OpenType support missing for"))) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

} // namespace

void TavEnsureGuiApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    // The program ignores its command line: Qt gets the program's name alone, so options it
    // would read there (-platform, -display, -style) cannot change or abort a launch.
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    // Qt's reports for developers stay off the user's terminal (suite/TavBL80/README.md).
    // Warnings and errors of every other kind still print; QT_LOGGING_RULES can turn the
    // engine's report back on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    previousHandler = qInstallMessageHandler(&DropFontShapingWarnings);
    // Deliberately never destroyed: dialogs and the browser engine use it up to exit.
    new QApplication(argc, argv);
}
