/*
 * Runs start-up, the requested flow and shutdown, in that order, against a ShellServices. Start-up
 * sets the shared module record, language resources, registry and help paths and the watchdog
 * before the flow runs. Its result tells the dispatcher whether dialogs can be shown.
 */
#include "SnsRun.h"

#include "Dispatch.h"
#include "HostHelpPaths.h"
#include "HostSettings.h"
#include "ModuleRecord.h"

namespace {

constexpr int kSkinId = 14;

} // namespace

bool StartUp(SnsApp& app, ShellServices& services) {
    const LaunchCommand& command = app.Command();
    services.StartGraphics();

    TavModuleRecord& record = ModuleRecord();
    record.instance = services.ProgramInstance();
    // On failure the language module is never loaded, so the dispatcher shows the plain message
    // for a known pair, and shutdown still runs.
    if (!services.InitModule(record)) {
        return false;
    }
    services.InitializeOle();
    services.InitializeCommonControls();
    services.InitializeWindowModule();

    const HINSTANCE languageModule =
        services.LoadLanguageModule(u"TavTwitter." + services.ResourceExtension());
    if (languageModule != nullptr) {
        services.PublishResourceInstance(record, languageModule);
    }

    services.SetAppRegistry(AppRegistryPath(command.hostKind));
    services.SetDefaultSkinID(kSkinId);
    StoreHelpPaths(ComputeHelpPaths(command.hostKind, HostWindowHandle(command), services));
    services.SetInputMethodRegistryPath(InputMethodRegistryPath(command.hostKind));
    services.SetCodeMapInitFlag(1);
    // With no host window there is nothing to watch, so no timer starts.
    if (command.hostWindow != 0) {
        services.StartWatchdog(app);
    }
    services.StartBrowserEngine();
    return languageModule != nullptr;
}

void ShutDown(ShellServices& services) {
    services.ExitModule(ModuleRecord());
    services.TerminateWindowModule();
    services.UninitializeOle();
    services.ShutdownGraphics();
    services.StopBrowserEngine();
}

void RunSnsApp(SnsApp& app, ShellServices& services) {
    const bool languageModuleLoaded = StartUp(app, services);
    DispatchLaunchCommand(app.Command(), languageModuleLoaded, services);
    ShutDown(services);
}
