// The start-up floor showing one dialog: a Qt Widgets program that loads a dialog template
// and shows it as a modal QDialog until it is closed. The template is named by
// TAV_FLOOR_TEMPLATE, since tav-host starts its program without arguments.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QUiLoader>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const char* path = std::getenv("TAV_FLOOR_TEMPLATE");
    if (path == nullptr) {
        return 2;
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return 2;
    }
    // The same loader set-up as the dialog framework: no Designer plugins.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QUiLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    const std::unique_ptr<QDialog> dialog(qobject_cast<QDialog*>(loader.load(&file)));
    if (!dialog) {
        return 2;
    }
    dialog->exec();
    return 0;
}
