/*
 * Implements ShellServices on the suite's libraries, mostly as one-line forwards. The rest is its
 * own: finding the executable path of the process that owns a window, sizing the fixed buffers
 * that library calls fill, and choosing an owner for the plain message.
 */
#include "SuiteShellServices.h"

#include "ProcessImage.h"
#include "TavAtlExt.h"
#include "TavIMM.h"
#include "TavWebBrowser.h"
#include "TextConversion.h"

#include <limits.h>

#include <algorithm>
#include <string>

namespace {

constexpr DWORD kUserInterfaceLanguage = 0xFFFF;
constexpr int kResourceExtensionUnits = 256;
// Paths here are file-system paths, so they get the system's path length rather than
// Windows' 260 units, which would cut a deep path into a wrong one.
constexpr int kPathUnits = PATH_MAX;
constexpr DWORD kWatchdogTimerId = 0;
constexpr DWORD kWatchdogPeriodMs = 1000;

} // namespace

HINSTANCE SuiteShellServices::ProgramInstance() {
    return ThisProgramImage();
}

BOOL SuiteShellServices::InitModule(TavModuleRecord& record) {
    return TavInitModule(&record);
}

std::u16string SuiteShellServices::ResourceExtension() {
    // Zero-filled, so a call that writes nothing gives an empty extension.
    char16_t extension[kResourceExtensionUnits] = {};
    TavGetResourceExt(kUserInterfaceLanguage, extension, kResourceExtensionUnits);
    return extension;
}

HINSTANCE SuiteShellServices::LoadLanguageModule(const std::u16string& name) {
    return TavLoadLibrary(name.c_str());
}

void SuiteShellServices::PublishResourceInstance(TavModuleRecord& record, HINSTANCE module) {
    TavSetResourceInstance(&record, module);
}

void SuiteShellServices::SetAppRegistry(const char16_t* path) {
    TavSetAtlExtAppRegistry(path);
}

void SuiteShellServices::SetDefaultSkinID(int skinId) {
    CHThemeManager::SetDefaultSkinID(skinId);
}

std::u16string SuiteShellServices::WindowProcessImage(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // processId starts at 0, so a call that reports no process leaves it there and gives the empty
    // path.
    if (processId == 0) {
        return {};
    }
    const std::optional<std::string> image = ProcessImagePath(processId);
    std::u16string path;
    // A missing image or a failed conversion also gives the empty path, which leaves the help
    // paths empty.
    if (!image || !Utf8ToWide(*image, path)) {
        return {};
    }
    return path;
}

std::u16string SuiteShellServices::LangFilePath(const std::u16string& path) {
    std::u16string out(kPathUnits, u'\0');
    if (!TavPathToLangFilePath(path.c_str(), out.data(), kPathUnits, 0)) {
        return {};
    }
    // Trims the buffer to the text the call wrote. A failed call returns empty, so callers can
    // test for emptiness.
    out.resize(std::char_traits<char16_t>::length(out.c_str()));
    return out;
}

void SuiteShellServices::SetInputMethodRegistryPath(const char16_t* path) {
    // Zero-filled and copied to at most 259 units, so the path handed on always keeps a
    // terminator; a longer path is cut.
    char16_t buffer[260] = {};
    std::char_traits<char16_t>::copy(
        buffer, path, std::min<size_t>(std::char_traits<char16_t>::length(path), 259));
    QimSetAppRegistryPath(buffer);
}

void SuiteShellServices::SetCodeMapInitFlag(int flag) {
    CTavCodeMapInitMgr::GetCodeMapInitMgr()->SetInitFlag(flag);
}

void SuiteShellServices::StartWatchdog(CTavTimerHandler& handler) {
    // Timer 0 every 1000 ms. SnsApp's OnTimer checks the host window on each full period.
    handler.PlayTimer(kWatchdogTimerId, kWatchdogPeriodMs);
}

void SuiteShellServices::StartBrowserEngine() {
    TavWebBrowser::CTavWebBrowserInit();
}

void SuiteShellServices::ShowPlainMessage(HWND hostWindow, const char16_t* text) {
    // If the host window has already closed, the message is shown with no owner.
    TavMessageBox(IsWindow(hostWindow) ? hostWindow : 0, text, u"TavSNS", MB_OK | MB_ICONERROR, 0);
}

void SuiteShellServices::ExitModule(TavModuleRecord& record) {
    TavExitModule(&record);
}

void SuiteShellServices::StopBrowserEngine() {
    TavWebBrowser::CTavWebBrowserShutdown();
}
