#pragma once
// The shared flow services over the real dialogs of the service (Dialogs: its section of
// the dialog tables), its store, message boxes and the shell. Interface is FlowServices of
// the service or the service's own interface derived from it.
#include "FlowServices.h"

template <typename Dialogs, typename Interface> class SuiteFlowServices : public Interface {
public:
    using Account = typename Interface::Account;

    bool IsLiveWindow(HWND window) override;
    int CurrentAccountIndex() override;
    int LoadAccount(int index, Account& account) override;
    int StoreNewAccount(const Account& account) override;
    int ShowBox(HWND owner, const FlowBox& box, const std::u16string& replyText) override;
    void ShowAccountList(HWND owner) override;
    bool CreateAccount(HWND owner, Account& account) override;
    bool AskPassword(HWND owner, std::u16string& typed) override;
    void OpenInBrowser(const std::u16string& url) override;
};
