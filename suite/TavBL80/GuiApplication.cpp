#include "TavBL.h"

#include <QApplication>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The program has no Qt of its own, so its arguments come from the kernel; they must
// outlive the application object, which lives until the process ends.
struct ProcessArguments {
    std::vector<std::string> storage;
    std::vector<char*> argv;
    int argc = 0;

    ProcessArguments() {
        std::ifstream file("/proc/self/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('\0', start);
            if (end == std::string::npos)
                end = all.size();
            storage.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        if (storage.empty())
            storage.push_back("TavSNS");
        for (std::string& arg : storage)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        argc = static_cast<int>(storage.size());
    }
};

} // namespace

void TavShareGlContextsWithBrowser() {
    // The engine can only share contexts that were asked for before the application exists.
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void TavEnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    static ProcessArguments arguments;
    // Deliberately never destroyed: dialogs and the browser engine use it up to exit.
    new QApplication(arguments.argc, arguments.argv.data());
}
