/*
 * Runs SnsApp against services that only record calls, checking the exact order of start-up and
 * shutdown and which steps each launch skips. A failed module init or a missing language module
 * replaces the flow with at most one plain message. After a failed init the full shutdown sequence
 * still runs. Help paths are read back after each run through HelpFilePath and ContextHelpPath.
 */
#include "HelpPaths.h"
#include "ModuleRecord.h"
#include "ShellServices.h"
#include "SnsRun.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every platform call of a run, with what the call was given.
class RecordingServices : public ShellServices {
public:
    void StartGraphics() override { Record("StartGraphics"); }
    // The addresses of programInstance and languageModule give two distinct handles, so InitModule
    // and PublishResourceInstance can record whether they got the right one.
    HINSTANCE ProgramInstance() override { return &programInstance; }
    BOOL InitModule(TavModuleRecord& record) override {
        Record(record.instance == &programInstance ? "InitModule(instance)" : "InitModule(?)");
        return initModuleSucceeds;
    }
    void InitializeOle() override { Record("InitializeOle"); }
    void InitializeCommonControls() override { Record("InitializeCommonControls"); }
    void InitializeWindowModule() override { Record("InitializeWindowModule"); }
    // A fixed extension, so the language module name becomes TavTwitter.KOR.
    std::u16string ResourceExtension() override { return u"KOR"; }
    HINSTANCE LoadLanguageModule(const std::u16string& name) override {
        Record("LoadLanguageModule " + Narrow(name));
        return languageModuleLoads ? &languageModule : nullptr;
    }
    void PublishResourceInstance(TavModuleRecord&, HINSTANCE module) override {
        Record(module == &languageModule ? "PublishResourceInstance(module)"
                                         : "PublishResourceInstance(?)");
    }
    void SetAppRegistry(const char16_t* path) override { Record("SetAppRegistry " + Narrow(path)); }
    void SetDefaultSkinID(int skinId) override {
        Record("SetDefaultSkinID " + std::to_string(skinId));
    }
    std::u16string WindowProcessImage(HWND window) override {
        Record("WindowProcessImage " + std::to_string(window));
        // Only the folder of this image is used: with host kind 2 the help file is easel.CHM, not
        // named after the image.
        return u"/opt/tav/Quill/quill";
    }
    // Returns paths unchanged, so help paths can be compared as written.
    std::u16string LangFilePath(const std::u16string& path) override { return path; }
    void SetInputMethodRegistryPath(const char16_t* path) override {
        Record("SetInputMethodRegistryPath " + Narrow(path));
    }
    void SetCodeMapInitFlag(int flag) override {
        Record("SetCodeMapInitFlag " + std::to_string(flag));
    }
    void StartWatchdog(CTavTimerHandler&) override { Record("StartWatchdog"); }
    void StartBrowserEngine() override { Record("StartBrowserEngine"); }
    void ShowPlainMessage(HWND, const char16_t*) override { Record("ShowPlainMessage"); }
    void ExitModule(TavModuleRecord&) override { Record("ExitModule"); }
    void TerminateWindowModule() override { Record("TerminateWindowModule"); }
    void UninitializeOle() override { Record("UninitializeOle"); }
    void ShutdownGraphics() override { Record("ShutdownGraphics"); }
    void StopBrowserEngine() override { Record("StopBrowserEngine"); }

    void Record(std::string call) { calls.push_back(std::move(call)); }

    std::vector<std::string> calls;
    bool initModuleSucceeds = true;
    bool languageModuleLoads = true;
    int programInstance = 0;
    int languageModule = 0;
};

// Expected in this order at the end of a run, even when module init failed.
const std::vector<std::string> kShutdown = {"ExitModule", "TerminateWindowModule",
                                            "UninitializeOle", "ShutdownGraphics",
                                            "StopBrowserEngine"};

// Concatenates expected call lists; first is taken by value and extended.
std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

LaunchCommand Command(int hostKind, int action, int hostWindow) {
    LaunchCommand command;
    command.hostKind = hostKind;
    command.action = action;
    command.hostWindow = hostWindow;
    return command;
}

// Host kind 2 selects the Easel keys and help name, and host window 4242 is passed to
// WindowProcessImage to find the help folder.
TEST(StartupOrderTest, FullStartUpThenShutdownInTheirFixedOrder) {
    RecordingServices services;
    SnsApp app(Command(2, 0, 4242));
    RunSnsApp(app, services);
    EXPECT_EQ(services.calls,
              Then({"StartGraphics", "InitModule(instance)", "InitializeOle",
                    "InitializeCommonControls", "InitializeWindowModule",
                    "LoadLanguageModule TavTwitter.KOR", "PublishResourceInstance(module)",
                    "SetAppRegistry Software\\TAV\\Easel\\8.0\\EaselFrame", "SetDefaultSkinID 14",
                    "WindowProcessImage 4242",
                    "SetInputMethodRegistryPath Software\\TAV\\Easel\\8.0\\Qim",
                    "SetCodeMapInitFlag 1", "StartWatchdog", "StartBrowserEngine"},
                   kShutdown));
    // The help path is "/opt/tav/Quill" plus "//Help/", so the separator is doubled between the
    // folder and Help.
    EXPECT_EQ(HelpFilePath(), u"/opt/tav/Quill//Help/easel.CHM");
    EXPECT_EQ(ContextHelpPath(), u"/opt/tav/Quill//Help/tavctx.CHM::/context.txt");
}

TEST(StartupOrderTest, WithoutHostWindowNoWatchdogAndNoHelpPaths) {
    RecordingServices services;
    SnsApp app(Command(1, 0, 0));
    RunSnsApp(app, services);
    // With hostWindow 0 there is no window to watch and no host image to find help beside.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "StartWatchdog"), 0);
    EXPECT_EQ(std::count_if(
                  services.calls.begin(), services.calls.end(),
                  [](const std::string& call) { return call.rfind("WindowProcessImage", 0) == 0; }),
              0);
    // These are empty after a run without a host window, whatever an earlier test left there.
    EXPECT_EQ(HelpFilePath(), u"");
    EXPECT_EQ(ContextHelpPath(), u"");
}

TEST(StartupOrderTest, FailedModuleInitSkipsTheRestAndShowsAPlainMessageInsteadOfTheFlow) {
    RecordingServices services;
    services.initModuleSucceeds = false;
    SnsApp app(Command(1, 1, 4242)); // the accounts flow: needs the language module
    RunSnsApp(app, services);
    // A failed module init stops start-up right after it, with no OLE, controls, language module
    // or watchdog, yet the whole shutdown still runs.
    EXPECT_EQ(services.calls,
              Then({"StartGraphics", "InitModule(instance)", "ShowPlainMessage"}, kShutdown));
}

TEST(StartupOrderTest, MissingLanguageModuleShowsOnlyAPlainMessageForAFlow) {
    RecordingServices services;
    services.languageModuleLoads = false;
    SnsApp app(Command(1, 2, 0));
    RunSnsApp(app, services);
    // Action 2 needs the language module, so its absence shows one plain message and nothing is
    // published.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "ShowPlainMessage"), 1);
    EXPECT_EQ(
        std::count(services.calls.begin(), services.calls.end(), "PublishResourceInstance(module)"),
        0);

    RecordingServices noFlow;
    noFlow.languageModuleLoads = false;
    SnsApp unknownPair(Command(1, 3, 0));
    RunSnsApp(unknownPair, noFlow);
    // Action 3 has no flow, so the missing module gives no message.
    EXPECT_EQ(std::count(noFlow.calls.begin(), noFlow.calls.end(), "ShowPlainMessage"), 0);
}

} // namespace
