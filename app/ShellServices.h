#pragma once
// The platform pieces that start-up and shutdown drive, one call each, so their order
// is the program's and can be observed.
#include "TavBL.h"

#include <string>

class CTavTimerHandler;

class ShellServices {
public:
    virtual ~ShellServices() = default;

    virtual void StartGraphics() = 0;
    virtual HINSTANCE ProgramInstance() = 0;
    virtual BOOL InitModule(TavModuleRecord& record) = 0;
    virtual void InitializeOle() = 0;
    virtual void InitializeCommonControls() = 0;
    virtual void InitializeWindowModule() = 0;
    // Extension of the language module for the user interface ("ENU", "KOR").
    virtual std::u16string ResourceExtension() = 0;
    virtual HINSTANCE LoadLanguageModule(const std::u16string& name) = 0;
    virtual void PublishResourceInstance(TavModuleRecord& record, HINSTANCE module) = 0;
    virtual void SetAppRegistry(const char16_t* path) = 0;
    virtual void SetDefaultSkinID(int skinId) = 0;
    // Path of the executable of the process owning the window; empty when unreadable.
    virtual std::u16string WindowProcessImage(HWND window) = 0;
    virtual std::u16string LangFilePath(const std::u16string& path) = 0;
    virtual void SetInputMethodRegistryPath(const char16_t* path) = 0;
    virtual void SetCodeMapInitFlag(int flag) = 0;
    virtual void StartWatchdog(CTavTimerHandler& handler) = 0;
    virtual void StartBrowserEngine() = 0;

    // A message that needs no language module, over the host window while it exists.
    virtual void ShowPlainMessage(HWND hostWindow, const char16_t* text) = 0;

    virtual void ExitModule(TavModuleRecord& record) = 0;
    virtual void TerminateWindowModule() = 0;
    virtual void UninitializeOle() = 0;
    virtual void ShutdownGraphics() = 0;
    virtual void StopBrowserEngine() = 0;
};
