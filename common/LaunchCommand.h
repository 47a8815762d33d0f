#pragma once
// The instruction a host application leaves for TavSNS: which service, which flow and
// what to start it with. The flows and the compose dialogs receive it.
#include <TavWinTypes.h>

#include <cstdint>
#include <string>

enum ServiceKind : int32_t { ServiceTwitter = 1, ServiceFacebook = 2 };
enum HostKind : int32_t { HostQuill = 1, HostEasel = 2, HostLedger = 3 };
enum LaunchAction : int32_t { ActionShowAccounts = 1, ActionPost = 2 };

struct LaunchCommand {
    int32_t service = ServiceTwitter;
    int32_t hostKind = 0;
    int32_t action = 0;
    std::u16string message;
    std::u16string image;
    std::u16string document;
    int32_t hostWindow = 0; // X11 id of the host's top-level window, written in decimal
    int32_t account = -1;   // -1: the account stored as current
};

// The host window of a launch command as a window handle.
inline HWND HostWindowHandle(const LaunchCommand& command) {
    // Window ids travel as signed 32-bit decimals; keep all 32 bits.
    return static_cast<HWND>(static_cast<uint32_t>(command.hostWindow));
}
