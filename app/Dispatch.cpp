#include "Dispatch.h"

#include "SnsApp.h"

const char16_t kNoLanguageModuleMessage[] =
    u"TavSNS cannot run: its language resources (TavTwitter.ENU) could not be loaded. "
    u"Please reinstall the program.";

namespace {

using FlowFunction = void (*)(LaunchCommand*);

struct FlowEntry {
    int service;
    int action;
    FlowFunction flow;
};

// The flows (ShowTwitterAccounts, PostToTwitter, ShowFacebookAccounts, PostToFacebook)
// come with the Twitter and Facebook services; until then their pairs run nothing.
const FlowEntry kFlows[] = {
    {ServiceTwitter, ActionShowAccounts, nullptr},
    {ServiceTwitter, ActionPost, nullptr},
    {ServiceFacebook, ActionShowAccounts, nullptr},
    {ServiceFacebook, ActionPost, nullptr},
};

const FlowEntry* FindFlow(int service, int action) {
    for (const FlowEntry& entry : kFlows) {
        if (entry.service == service && entry.action == action) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

void DispatchLaunchCommand(LaunchCommand& command, bool languageModuleLoaded,
                           ShellServices& services) {
    const FlowEntry* entry = FindFlow(command.service, command.action);
    if (entry == nullptr) {
        return;
    }
    if (!languageModuleLoaded) {
        services.ShowPlainMessage(HostWindowHandle(command), kNoLanguageModuleMessage);
        return;
    }
    if (entry->flow != nullptr) {
        entry->flow(&command);
    }
}
