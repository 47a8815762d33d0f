#pragma once
// Every outside effect of the Twitter flows, one call each, so a test can record and
// answer them.
#include "LaunchCommand.h"
#include "TwitterAccount.h"
#include "TwitterFlowMessages.h"

#include <string>

class TwitterFlowServices {
public:
    virtual ~TwitterFlowServices() = default;

    virtual bool IsLiveWindow(HWND window) = 0;

    virtual int CurrentAccountIndex() = 0;
    // 0, or -1 when there is no usable account at the index.
    virtual int LoadAccount(int index, TwitterAccount& account) = 0;
    // Adds an account the user just created to the stored ones and makes it current.
    virtual void StoreNewAccount(const TwitterAccount& account) = 0;

    // The button the user chose (IDOK, IDYES, IDNO).
    virtual int ShowMessage(HWND owner, const FlowMessage& message) = 0;
    virtual void ShowAccountList(HWND owner) = 0;
    // True when the new-account dialog ended with OK; the account is then filled in.
    virtual bool CreateAccount(TwitterAccount& account) = 0;
    // A fresh password dialog; false when the user cancelled it.
    virtual bool AskPassword(HWND owner, std::u16string& typed) = 0;
    // True when the compose dialog ended with OK; status is then the text to post. The
    // dialog may fill in the account's publishing credentials for the rest of the run.
    virtual bool Compose(HWND owner, const LaunchCommand& command, TwitterAccount& account,
                         std::u16string& status) = 0;

    // The job starters' results: 0, or -1.
    virtual int PostStatus(const TwitterAccount& account, const std::u16string& status) = 0;
    virtual int FetchProfileUrl(const TwitterAccount& account, std::u16string& url) = 0;
    // Opened when the user's own page cannot be found.
    virtual std::u16string HomePageUrl() = 0;
    virtual void OpenInBrowser(const std::u16string& url) = 0;
};

// The flows over any set of services; the result is true once the compose step is reached.
bool RunShowTwitterAccounts(const LaunchCommand& command, TwitterFlowServices& services);
bool RunPostToTwitter(const LaunchCommand& command, TwitterFlowServices& services);
