// Start-up and shutdown on the real suite libraries, read back from them.
#include "ModuleRecord.h"
#include "SnsRun.h"
#include "SuiteShellServices.h"
#include "TavIMM.h"
#include "TavWebBrowser.h"

#include <gtest/gtest.h>

namespace {

// Loads the language module from the stage rather than beside the test program.
class StagedModuleServices : public SuiteShellServices {
public:
    // Records the name asked for and loads it from the staged program folder instead.
    HINSTANCE LoadLanguageModule(const std::u16string& name) override {
        loadedName = name;
        return SuiteShellServices::LoadLanguageModule(u"" TAV_STAGED_PROGRAM_DIR "/" + name);
    }
    std::u16string loadedName;
};

// Host kind 3 selects the Ledger keys, and the resource string is read from the loaded language
// module.
TEST(StartupEffectsTest, StartUpConfiguresTheSuiteAndShutdownStopsTheEngine) {
    LaunchCommand command;
    command.hostKind = 3;
    SnsApp app(command);
    StagedModuleServices services;

    ASSERT_TRUE(StartUp(app, services));
    EXPECT_EQ(services.loadedName, u"TavTwitter.ENU");
    EXPECT_EQ(TavLoadResourceString(ResourceInstance(), 61002), u"TavSNS");
    EXPECT_EQ(std::u16string(TavGetAtlExtAppRegistry()),
              u"Software\\TAV\\Ledger\\8.0\\LedgerFrame");
    // Skin 14 is set whatever the host kind, as in the recorded order test with kind 2.
    EXPECT_EQ(CHThemeManager::GetDefaultSkinID(), 14);
    EXPECT_EQ(std::u16string(QimGetAppRegistryPath()), u"Software\\TAV\\Ledger\\8.0\\Qim");
    EXPECT_EQ(CTavCodeMapInitMgr::GetCodeMapInitMgr()->GetInitFlag(), 1);
    EXPECT_TRUE(TavWebBrowser::IsCTavWebBrowserInitialized());

    // Shutdown must stop the browser engine that start-up began, leaving it uninitialized.
    ShutDown(services);
    EXPECT_FALSE(TavWebBrowser::IsCTavWebBrowserInitialized());
}

} // namespace
