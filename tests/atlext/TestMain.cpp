// Runs the framework tests on real widgets of the offscreen platform, with the test
// language module loaded.
#include "AtlTestSupport.h"
#include "TavBL.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {
HINSTANCE module = nullptr;
}

HINSTANCE TestModule() {
    return module;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TavEnsureGuiApplication();
    module = TavLoadLibrary(QString::fromUtf8(TAV_TEST_MODULE).toStdU16String().c_str());
    if (!module) {
        fprintf(stderr, "test module %s did not load\n", TAV_TEST_MODULE);
        return 1;
    }
    InstallDialogTestListener();
    return RUN_ALL_TESTS();
}
