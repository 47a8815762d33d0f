#pragma once
// The platform pieces of start-up and shutdown on the suite's libraries. Windows' own
// start-ups (GDI+, OLE, common controls, the class library's module state) have no
// counterpart here and stay in place as no-ops.
#include "ShellServices.h"

class SuiteShellServices : public ShellServices {
public:
    // Nothing on X11: Qt's painting needs no start-up, and the embedded browser sets up
    // its graphics when it starts.
    void StartGraphics() override {}
    HINSTANCE ProgramInstance() override;
    BOOL InitModule(TavModuleRecord& record) override;
    // Nothing on X11: no OLE.
    void InitializeOle() override {}
    // Nothing on X11: the framework's controls need no registration.
    void InitializeCommonControls() override {}
    // Nothing on X11: no class-library module state.
    void InitializeWindowModule() override {}
    std::u16string ResourceExtension() override;
    HINSTANCE LoadLanguageModule(const std::u16string& name) override;
    void PublishResourceInstance(TavModuleRecord& record, HINSTANCE module) override;
    void SetAppRegistry(const char16_t* path) override;
    void SetDefaultSkinID(int skinId) override;
    std::u16string WindowProcessImage(HWND window) override;
    std::u16string LangFilePath(const std::u16string& path) override;
    void SetInputMethodRegistryPath(const char16_t* path) override;
    void SetCodeMapInitFlag(int flag) override;
    void StartWatchdog(CTavTimerHandler& handler) override;
    void StartBrowserEngine() override;
    void ShowPlainMessage(HWND hostWindow, const char16_t* text) override;
    void ExitModule(TavModuleRecord& record) override;
    // Nothing on X11, as at start-up.
    void TerminateWindowModule() override {}
    void UninitializeOle() override {}
    void ShutdownGraphics() override {}
    void StopBrowserEngine() override;
};
