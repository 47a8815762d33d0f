/*
 * Sets up gtest, then the offscreen GUI, then English resources, in that order, and runs every
 * test; a module that fails to load ends with 1.
 */
#include "DialogTestRun.h"

#include "DialogDriver.h"
#include "ModuleRecord.h"
#include "TavIMM.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int RunDialogTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Overwrite flag 0 keeps a platform the caller already chose.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TavEnsureGuiApplication();
    HINSTANCE module = LanguageModule("ENU");
    if (module == nullptr) {
        fprintf(stderr, "the English language module did not load\n");
        return 1;
    }
    TavSetResourceInstance(&ModuleRecord(), module);
    InstallDialogTestListener();
    return RUN_ALL_TESTS();
}
