// The floor: a bare Qt Widgets program that loads the compose dialog's template and shows
// it as a modal QDialog. Argument: the template file.
#include "FirstPaint.h"
#include "TemplateDialog.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const FirstPaint::Mark start = FirstPaint::Start();
    const std::unique_ptr<QDialog> dialog = LoadTemplateDialog(QString::fromLocal8Bit(argv[1]));
    if (!dialog) {
        return 2;
    }
    QDialog* shown = dialog.get();
    new FirstPaint(shown, start, [shown] { shown->reject(); });
    dialog->exec();
    return 0;
}
