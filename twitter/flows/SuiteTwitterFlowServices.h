/*
 * Declares the production implementation of every TwitterFlowServices call. The program's entry
 * points build one on the stack and pass it to the flow functions.
 */
#pragma once
// The Twitter flows' services over the real dialogs, stores, job starters and shell.
#include "TwitterFlowServices.h"

// Has no state of its own, so a fresh instance for each flow run costs nothing.
class SuiteTwitterFlowServices : public TwitterFlowServices {
public:
    bool IsLiveWindow(HWND window) override;
    int CurrentAccountIndex() override;
    int LoadAccount(int index, TwitterAccount& account) override;
    void StoreNewAccount(const TwitterAccount& account) override;
    int ShowMessage(HWND owner, const FlowMessage& message) override;
    void ShowAccountList(HWND owner) override;
    bool CreateAccount(TwitterAccount& account) override;
    bool AskPassword(HWND owner, std::u16string& typed) override;
    bool Compose(HWND owner, const LaunchCommand& command, TwitterAccount& account,
                 std::u16string& status) override;
    int PostStatus(const TwitterAccount& account, const std::u16string& status) override;
    int FetchProfileUrl(const TwitterAccount& account, std::u16string& url) override;
    std::u16string HomePageUrl() override;
    void OpenInBrowser(const std::u16string& url) override;
};
