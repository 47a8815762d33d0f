// The floor of the start-up benchmark: a Qt Widgets program that only constructs its
// application object and exits.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return 0;
}
