#pragma once
// Every outside effect of the Twitter flows: the shared ones and the post's own.
#include "ComposeInput.h"
#include "FlowServices.h"
#include "TwitterFlow.h"

struct LaunchCommand;

class TwitterFlowServices : public FlowServices<TwitterFlow> {
public:
    // The compose dialog opened with draft; true when it ended with OK: status is then the
    // text to post and draft what the dialog holds, to open it again as the user left it.
    // The dialog may fill in the account's publishing credentials for the rest of the run.
    virtual bool Compose(HWND owner, ComposeInput& draft, TwitterAccount& account,
                         std::u16string& status) = 0;

    // The job starters' results: 0, or -1.
    virtual int PostStatus(const TwitterAccount& account, const std::u16string& status) = 0;
    virtual int FetchProfileUrl(const TwitterAccount& account, std::u16string& url) = 0;
    // Opened when the user's own page cannot be found.
    virtual std::u16string HomePageUrl() = 0;
};

// Account choice, password, compose, post and the profile link over any set of services;
// the result is true once the compose step is reached.
bool RunPostToTwitter(const LaunchCommand& command, TwitterFlowServices& services);
