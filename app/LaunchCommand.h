#pragma once
// The instruction a host application leaves for TavSNS: which service, which flow and
// what to start it with.
#include <cstdint>
#include <string>
#include <string_view>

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

// Options "-X:value" separated by the marker " -?:"; see LaunchCommand.cpp.
LaunchCommand ParseLaunchCommand(std::u16string_view text);

// _wtoi rules: leading white space, optional sign, decimal digits up to the first other
// unit; no digits gives 0, overflow saturates.
int32_t WideToInt(std::u16string_view text);
