// The floor: a bare Qt Widgets program that loads the compose dialog's template and shows
// it as a modal QDialog. Argument: the template file.
#include "FirstPaint.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QUiLoader>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const FirstPaint::Mark start = FirstPaint::Now();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        return 2;
    }
    // The same loader set-up as the dialog framework: no Designer plugins.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QUiLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    auto* dialog = qobject_cast<QDialog*>(loader.load(&file));
    if (!dialog) {
        return 2;
    }
    new FirstPaint(dialog, start, [dialog] { dialog->reject(); });
    dialog->exec();
    delete dialog;
    return 0;
}
