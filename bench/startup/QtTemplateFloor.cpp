// The start-up floor showing one dialog: a Qt Widgets program that loads a dialog template
// and shows it as a modal QDialog until it is closed. The template is named by
// TAV_FLOOR_TEMPLATE, since tav-host starts its program without arguments.
#include "TemplateDialog.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const char* path = std::getenv("TAV_FLOOR_TEMPLATE");
    if (path == nullptr) {
        return 2;
    }
    const std::unique_ptr<QDialog> dialog = LoadTemplateDialog(QString::fromLocal8Bit(path));
    if (!dialog) {
        return 2;
    }
    dialog->exec();
    return 0;
}
