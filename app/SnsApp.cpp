#include "SnsApp.h"

int SnsApp::OnTimer(DWORD, DWORD, DWORD percentOfPeriod) {
    if (percentOfPeriod >= 100 && !IsWindow(HostWindowHandle(command_))) {
        PostQuitMessage(0);
    }
    return 1;
}

HWND HostWindowHandle(const LaunchCommand& command) {
    // Window ids travel as signed 32-bit decimals; keep all 32 bits.
    return static_cast<HWND>(static_cast<uint32_t>(command.hostWindow));
}
