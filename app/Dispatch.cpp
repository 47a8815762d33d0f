/*
 * Looks the launch command's (service, action) pair up in a fixed table of four flows and runs the
 * match with the command. The lookup comes before the language-module check, so an unknown pair
 * ends silently even without the module. A known pair without the module gets the plain message
 * instead of its flow.
 */
#include "Dispatch.h"

#include "FacebookFlows.h"
#include "TwitterFlows.h"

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

const FlowEntry kFlows[] = {
    {ServiceTwitter, ActionShowAccounts, ShowTwitterAccounts},
    {ServiceTwitter, ActionPost, PostToTwitter},
    {ServiceFacebook, ActionShowAccounts, ShowFacebookAccounts},
    {ServiceFacebook, ActionPost, PostToFacebook},
};

// Linear scan where the first match wins; a pair with no entry, such as action 0, gives null.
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
    entry->flow(&command);
}
